// The category kitchen printers screen driven through its widgets, with the setup screen it opens.
#include "../ui/GalleryLooks.h"
#include "CategoryFixtures.h"
#include "PrinterScreenFixture.h"
#include "catalog/DBCuisine.h"
#include "core/AppLocalizations.h"
#include "printing/DBPrinter.h"
#include "ui/alerts/DeleteAlert.h"
#include "ui/controls/VelkoCheckBox.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using CategoryFixtures::addCategory;

namespace {

// A ready kitchen printer for tests that need one before the screen opens. The categories are
// comma-separated ids, as in "5,3", or "-1" for all of them. The row of such a printer shows the
// installed_printer text as its type.
KitchenPrinterPojo storedPrinter(const QString &categories, const QString &title)
{
    KitchenPrinterPojo p;
    p.categoryIds = categories;
    p.printerName = QStringLiteral("4");
    p.printerTitle = title;
    p.printerDetail = PrinterRecord::forInstalled("80mm", InstalledPrinter::fromQueue("Bar", "bar")).toText();
    p.paperWidth = QStringLiteral("80mm");
    return p;
}

// Collects nested labels too. In a printer row the first three are title, device type and category
// names, so the tests below pick them by position.
QStringList rowTexts(QWidget *row)
{
    QStringList out;
    for (QLabel *l : row->findChildren<QLabel *>())
        out << l->text();
    return out;
}

} // namespace

class TestKitchenCategoryScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrinterWindow> win;
    // Points into win, so it is valid from init() until cleanup() destroys the window.
    RecordingUiHook *hook = nullptr;

    KitchenCategoryScreen *open() { return win->openCategories(); }

    // Looks the part up again on every poll, because the screen replaces its parts after a change
    // and an earlier pointer could be stale. On a timeout QVERIFY2 names the missing part and
    // leaves before the tap.
    static void tap(KitchenCategoryScreen *s, const QString &part)
    {
        QWidget *w = nullptr;
        QVERIFY2(QTest::qWaitFor([&] { return (w = s->part(part)) && w->isVisible(); }), qPrintable(part));
        tapShown(w);
        settle();
    }

    // Waits for the page to be both current and loaded, since its state and fields are read
    // straight afterwards. Returns null on a timeout, which the callers check.
    PrinterScreen *setupScreen()
    {
        PrinterScreen *p = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] { return (p = qobject_cast<PrinterScreen *>(win->nav.currentPage())) && p->isLoaded(); });
        settle();
        // The flag decides, not the pointer: after a timeout p may still point to a page that has
        // not finished loading.
        return shown ? p : nullptr;
    }

    // The dialog is tested before its part is asked for, as there may be none yet. Null means that
    // no delete question came up in time.
    DeleteAlert *deleteAlert()
    {
        DeleteAlert *a = nullptr;
        const bool shown
            = QTest::qWaitFor([&] { return topDialog() && (a = qobject_cast<DeleteAlert *>(topDialog()->part())); });
        return shown ? a : nullptr;
    }

private slots:
    void init()
    {
        win = std::make_unique<PrinterWindow>();
        hook = &win->hook;
        AppLocalizations::load(QStringLiteral("en"));
        // Set explicitly so that the screens behave the same whichever system runs the tests.
        Platform::setOperatingSystem(Platform::OperatingSystem::Linux);
        addCategory("3", "Soups");
        addCategory("5", "Mains");
        addCategory("7", "Drinks");
    }
    void cleanup() { win.reset(); }

    void tickedCategoriesGetANewPrinter()
    {
        KitchenCategoryScreen *s = open();
        QVERIFY(s);
        QVERIFY(!s->part("printerList"));
        tap(s, "category_5");
        // Ticked against the id order on purpose: the tag and the stored record keep the order of
        // the taps, "5,3", while the printer row lists "Soups,Mains", which is 3 before 5.
        tap(s, "category_3");
        QVERIFY(qobject_cast<VelkoCheckBox *>(s->part("category_5"))->isTicked());
        tap(s, "addPrinter");
        PrinterScreen *p = setupScreen();
        QVERIFY(p);
        QCOMPARE(p->state().tag, QStringLiteral("categorykitchen_5,3"));
        // An empty kp marks a new printer; opening an existing row fills it.
        QVERIFY(!p->state().kp);
        retype(p->addressField(), "10.0.0.21");
        tapShown(p->saveButton());
        QTRY_COMPARE(win->nav.currentPage(), s);
        // The list is refreshed some time after the page returns, so this check waits. Once
        // category_5 is gone the new list is in place and the checks after it need no wait.
        QTRY_VERIFY(!s->part("category_5"));
        QVERIFY(!s->part("category_3"));
        QVERIFY(s->part("category_7"));
        QVERIFY(!qobject_cast<VelkoCheckBox *>(s->part("category_7"))->isTicked());
        QVERIFY(s->part("printerList"));
        // Only the address was typed, so the title is the one the setup screen proposed.
        QCOMPARE(
            rowTexts(s->part("printer_0")), QStringList({"Kitchen Printer 1", tr_("device_type_net"), "Soups,Mains"}));
        QCOMPARE(qobject_cast<QPushButton *>(s->part("delete_0"))->text(), tr_("btn_delete"));
        QCOMPARE(DBPrinter::getPrinters().first().categoryIds, QStringLiteral("5,3"));
    }

    void addingNeedsATickedCategory()
    {
        KitchenCategoryScreen *s = open();
        QVERIFY(s);
        // Ticked and unticked again.
        tap(s, "category_7");
        tap(s, "category_7");
        // The two taps cancel out, so the selection is empty again: the hint appears and no setup
        // screen opens.
        tap(s, "addPrinter");
        QCOMPARE(hook->messages, QStringList {tr_("select_min_1_category")});
        QCOMPARE(win->nav.currentPage(), s);
    }

    void allCategoriesPrinter()
    {
        KitchenCategoryScreen *s = open();
        QVERIFY(s);
        tap(s, "allCategories");
        PrinterScreen *p = setupScreen();
        QVERIFY(p);
        // -1 stands for all categories, and no tick is needed to get here.
        QCOMPARE(p->state().tag, QStringLiteral("categorykitchen_-1"));
        retype(p->addressField(), "10.0.0.22");
        tapShown(p->saveButton());
        QTRY_COMPARE(win->nav.currentPage(), s);
        // Every category is still offered; the button is gone.
        QTRY_VERIFY(!s->part("allCategories"));
        for (const char *c : {"category_3", "category_5", "category_7"})
            QVERIFY(s->part(c));
        QCOMPARE(rowTexts(s->part("printer_0")).at(2), tr_("txt_all"));
    }

    void rowOpensItsPrinterAndBackKeepsTheTicks()
    {
        const KitchenPrinterPojo stored = storedPrinter("5,3", "Tandoor");
        QVERIFY(DBPrinter::addPrinter(stored) > 0);
        KitchenCategoryScreen *s = open();
        QVERIFY(s);
        tap(s, "category_7");
        // Cut to three because the row has further texts that do not matter here.
        QCOMPARE(rowTexts(s->part("printer_0")).mid(0, 3),
            QStringList({"Tandoor", tr_("installed_printer"), "Soups,Mains"}));
        tap(s, "printer_0");
        PrinterScreen *p = setupScreen();
        QVERIFY(p);
        // The tag comes from the stored printer; the tick on category 7 does not get into it.
        QCOMPARE(p->state().tag, QStringLiteral("categorykitchen_5,3"));
        QVERIFY(p->state().kp);
        QCOMPARE(p->titleField()->text(), QStringLiteral("Tandoor"));
        // Leaves without saving. The same screen object comes back, so its tick must have survived
        // the refresh.
        QVERIFY(win->nav.pop());
        QTRY_COMPARE(win->nav.currentPage(), s);
        settle();
        QVERIFY(qobject_cast<VelkoCheckBox *>(s->part("category_7"))->isTicked());
    }

    void deleteAsksFirst()
    {
        QVERIFY(DBPrinter::addPrinter(storedPrinter("3", "Soup station")) > 0);
        KitchenCategoryScreen *s = open();
        QVERIFY(s);
        // A category that already has a printer is not offered for another.
        QVERIFY(!s->part("category_3"));
        tap(s, "delete_0");
        DeleteAlert *alert = deleteAlert();
        QVERIFY(alert);
        QVERIFY(hasText(alert, tr_("txt_are_sure")));
        tapThroughWindow(alert->noButton());
        // The alert has to be gone before the second round, or deleteAlert() could pick up the old
        // one.
        QTRY_VERIFY(!topDialog());
        QCOMPARE(DBPrinter::getPrinterCount(), 1);
        QVERIFY(s->part("printer_0"));

        tap(s, "delete_0");
        alert = deleteAlert();
        QVERIFY(alert);
        tapThroughWindow(alert->yesButton());
        QTRY_COMPARE(DBPrinter::getPrinterCount(), 0);
        QTRY_VERIFY(!s->part("printer_0"));
        QVERIFY(!s->part("printerList"));
        // Its category is free again.
        QVERIFY(s->part("category_3"));
    }

    void nothingToTickWithoutFreeCategories()
    {
        // With 3, 5 and 7 all taken there is nothing left to tick, so the add button goes too. The
        // all-categories button stays because no printer is stored under "-1".
        QVERIFY(DBPrinter::addPrinter(storedPrinter("3,5,7", "All three")) > 0);
        KitchenCategoryScreen *s = open();
        QVERIFY(s);
        QVERIFY(!s->part("addPrinter"));
        QVERIFY(s->part("allCategories"));
        QVERIFY(s->part("printer_0"));
    }

    void looks_data() { addLooksAndSizes(); }
    void looks()
    {
        QFETCH(QString, look);
        QFETCH(QSize, size);
        GalleryLooks::apply(look);
        // Restores the look even when a failed check returns early, so the next row does not
        // inherit it.
        const auto restore = qScopeGuard([] { GalleryLooks::reset(); });
        // A long name to show how the layout copes with it. The two printers below add a row for
        // one category and a row for all.
        addCategory("9", "Breads and Tandoor Specials");
        QVERIFY(DBPrinter::addPrinter(storedPrinter("3", "Soup station")) > 0);
        QVERIFY(DBPrinter::addPrinter(storedPrinter("-1", "Expo")) > 0);
        KitchenCategoryScreen *s = win->openCategories(size);
        QVERIFY(s);
        tap(s, "category_7");
        settle();
        QWidget *box = win->window.findChild<QWidget *>("printerBox");
        QVERIFY(box->width() <= size.width());
        // The smaller limit counts: a width of 800 asks for at least 400 (752 against 400), and
        // the 48 matters only below a width of 96.
        QVERIFY(box->width() >= qMin(size.width() - 48, size.width() / 2));
        QVERIFY(GalleryLooks::save(
            &win->window, QStringLiteral("categoryprinters-%1-%2x%3").arg(look).arg(size.width()).arg(size.height())));
    }

private:
    // Needs the whole label text to match, not a part of it.
    static bool hasText(QWidget *in, const QString &text)
    {
        for (QLabel *l : in->findChildren<QLabel *>())
            if (l->text() == text)
                return true;
        return false;
    }
};

TAVIKORN_TEST_MAIN(TestKitchenCategoryScreen)
#include "tst_kitchencategoryscreen.moc"
