// The item-label screen by real keys and clicks: finding a dish by code, name and scan, the tick
// boxes of each size, and what printing says without a box or a printer.
#include "RouteWindow.h"
#include "TestMain.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "printsettings/BarcodePrintScreen.h"
#include "ui/alerts/ListDialog.h"
#include "ui/controls/VelkoCheckBox.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Works on the real screen inside a routed window. Widgets are looked up by part name, such as
// "search" or "box_" plus the number of the box, and results are read from the screen's state() or
// the window's message hook.
class TestBarcodePrintScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<RouteWindow> w;

    // Returns null when the window does not show or the current page is of another type, so
    // callers check the result before using it.
    BarcodePrintScreen *open()
    {
        if (!w->show(QSize(1024, 768)))
            return nullptr;
        w->nav.pushNamed(QStringLiteral("BarcodePrint"));
        settle();
        return qobject_cast<BarcodePrintScreen *>(w->nav.currentPage());
    }
    // Clears the field first, so a second search does not add to the first, and ends with Return
    // to start the search.
    static void typeSearch(BarcodePrintScreen *s, const QString &text)
    {
        auto *edit = s->part(QStringLiteral("search"))->findChild<QLineEdit *>();
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        settle();
    }
    static VelkoCheckBox *box(BarcodePrintScreen *s, BarcodeLabelState::Box kind)
    {
        return qobject_cast<VelkoCheckBox *>(s->part(QStringLiteral("box_%1").arg(int(kind))));
    }
    // The check returns before a missing part is used and names that part in the failure.
    static void tap(BarcodePrintScreen *s, const QString &part)
    {
        QWidget *p = s->part(part);
        QVERIFY2(p, qPrintable(part));
        tapThroughWindow(p);
        settle();
    }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString(SettingKey::RestaurantName, QStringLiteral("Bistro Tavi"));
        KeyConst::saveString(SettingKey::BrandName, QStringLiteral("Tavi Foods"));
        DBCuisine::addCuisine(*CuisinePojo::fromJson({{"cuisine_id", "4"}, {"cuisine_name", "Drinks"}}));
        QString error;
        QVERIFY2(DBDishes::addDishes(
                     Json::array({{{"dishid", "1"}, {"cusineid", "4"}, {"dishname", "Tea"}, {"price", "12"},
                                      {"barcode_no", "0123"}},
                         {{"dishid", "2"}, {"cusineid", "4"}, {"dishname", "Cake"}, {"price", "40"}},
                         {{"dishid", "3"}, {"cusineid", "5"}, {"dishname", "Cake"}, {"price", "45"}}}),
                     &error),
            qPrintable(error));
    }
    // Dialogs are closed first, while the window they were opened from still exists.
    void cleanup()
    {
        dismissAllDialogs();
        w.reset();
    }

    void codeFindsTheDishAndBoxesFollowTheSize()
    {
        BarcodePrintScreen *s = open();
        QVERIFY(s);
        // The print button does not exist until a dish is found; the test print needs no dish.
        QVERIFY(!s->part(QStringLiteral("print")));
        QVERIFY(s->part(QStringLiteral("testPrint")));
        typeSearch(s, QStringLiteral("123"));
        QCOMPARE(s->state().dish()->dishname.value_or(QString()), QStringLiteral("Tea"));
        QVERIFY(s->part(QStringLiteral("print")));
        QCOMPARE(box(s, BarcodeLabelState::Box::Item)->text(), QStringLiteral("Tea\t0123"));

        // The short label has no outlet or category line: those boxes cannot be ticked.
        using Box = BarcodeLabelState::Box;
        QVERIFY(box(s, Box::Outlet)->looksDisabled());
        tap(s, QStringLiteral("box_%1").arg(int(Box::Outlet)));
        QVERIFY(!s->state().isTicked(Box::Outlet));
        QVERIFY(!s->part(QStringLiteral("comment")));

        // Part names contain the size text exactly: "50 x 38" has a small x, "50 X 25" a capital
        // one.
        tap(s, QStringLiteral("size_50 x 38"));
        QCOMPARE(s->state().size(), QStringLiteral("50 x 38"));
        QVERIFY(s->part(QStringLiteral("comment")));
        tap(s, QStringLiteral("box_%1").arg(int(Box::Outlet)));
        tap(s, QStringLiteral("box_%1").arg(int(Box::Category)));
        QVERIFY(s->state().isTicked(Box::Outlet) && s->state().isTicked(Box::Category));
        QVERIFY(box(s, Box::Outlet)->isTicked());

        // The picture is saved only when this variable names a folder; an ordinary run writes
        // nothing.
        const QString dir = qEnvironmentVariable("TAVIKORN_SCREENSHOTS");
        if (!dir.isEmpty())
            s->grab().save(QDir(dir).filePath(QStringLiteral("barcode-print.png")));

        tap(s, QStringLiteral("size_50 X 25"));
        QVERIFY(!s->state().isTicked(Box::Outlet) && !s->state().isTicked(Box::Category));
        QVERIFY(!box(s, Box::Outlet)->isTicked());
    }

    void sharedNameAsksWhichDish()
    {
        BarcodePrintScreen *s = open();
        QVERIFY(s);
        typeSearch(s, QStringLiteral("Cake"));
        auto *list = topDialogPart<ListDialog>();
        QVERIFY(list);
        QCOMPARE(list->list()->count(), 2);
        QListWidget *rows = list->list();
        // visualItemRect() gives viewport coordinates, so the click must go to the viewport and
        // not to the list itself. Item 1 is the second row.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(1)).center());
        settle();
        QVERIFY(!topDialog());
        // Both rows read "Cake": the first dish of that name is taken.
        QCOMPARE(s->state().dish()->dishid.value_or(QString()), QStringLiteral("2"));
    }

    void scansCountOnlyWhileShown()
    {
        // This screen is created but never shown, so it must ignore a code that would otherwise
        // find Tea. That keeps a screen in the background from reacting to the scanner.
        BarcodePrintScreen hidden(w->scope);
        hidden.scanned(QStringLiteral("0123"));
        QVERIFY(!hidden.state().dish());

        BarcodePrintScreen *s = open();
        QVERIFY(s);
        // An empty scan on the visible screen selects nothing; the next scan proves that the
        // screen was listening.
        s->scanned(QString());
        QVERIFY(!s->state().dish());
        s->scanned(QStringLiteral("0123"));
        QVERIFY(s->state().dish());
    }

    // The messages pile up in order, so the indexes 0, 1 and 2 follow the three taps. The first
    // print stops at the missing tick; once Price is ticked, the same button gets as far as the
    // missing printer. value() returns an empty text if a message never came, so the comparison
    // fails instead of reading past the end.
    void printSaysWhatIsMissing()
    {
        BarcodePrintScreen *s = open();
        QVERIFY(s);
        typeSearch(s, QStringLiteral("0123"));
        tap(s, QStringLiteral("print"));
        QCOMPARE(w->hook.messages.value(0), tr_("select_min_one_item"));
        tap(s, QStringLiteral("box_%1").arg(int(BarcodeLabelState::Box::Price)));
        // No barcode printer is set up here.
        tap(s, QStringLiteral("print"));
        QCOMPARE(w->hook.messages.value(1), tr_("select_installed_printer"));
        tap(s, QStringLiteral("testPrint"));
        QCOMPARE(w->hook.messages.value(2), tr_("select_installed_printer"));
    }
};

TAVIKORN_TEST_MAIN(TestBarcodePrintScreen)
#include "tst_barcodeprintscreen.moc"
