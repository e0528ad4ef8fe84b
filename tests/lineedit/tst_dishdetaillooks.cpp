// Renders the dish detail page with sizes, toppings and a note, the comment chooser and the note
// dialog in portrait and landscape, in the light and dark themes and in Arabic right-to-left, and
// checks what must hold in every look. With TAVIKORN_GALLERY_DIR set, the pictures are written
// there to be looked at.
#include "../ui/GalleryLooks.h"
#include "FakeClock.h"
#include "OptionDishFixture.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "lineedit/DishDetail.h"
#include "lineedit/ItemCmtDialog.h"
#include "lineedit/NoteDialog.h"
#include "lineedit/PreUI.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/velkoAlert.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace OptionDish;

namespace {

// Nine chips of uneven length, one of them free, give the layout rows to wrap. The open dish name
// is switched on so that its field takes up room too.
DishPojo looksPizza()
{
    DishPojo d = dish(QStringLiteral("Farmhouse Pizza"), QStringLiteral("280"));
    d.allowOpenDishName = QStringLiteral("true");
    addGroup(d, "1", "Size", 1, 1,
        {{"11", "Regular", "280", "Single"}, {"12", "Medium", "380", "Single"}, {"13", "Large", "480", "Single"}});
    addGroup(d, "2", "Toppings", 3, 0,
        {{"21", "Extra Cheese", "40", "Multi"}, {"22", "Jalapenos", "25", "Multi"}, {"23", "Olives", "30", "Multi"},
            {"24", "Mushrooms", "35", "Multi"}, {"25", "Sun-dried Tomatoes", "45", "Multi"},
            {"26", "Oregano", "0", "Multi"}});
    return d;
}

// True when all of w lies within area, edges included. The area must be an ancestor of w, since
// mapTo() needs one to translate the position.
bool inside(QWidget *w, QWidget *area)
{
    return QRect(QPoint(0, 0), area->size()).contains(QRect(w->mapTo(area, QPoint(0, 0)), w->size()));
}

} // namespace

class TestDishDetailLooks : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QWidget> screen;
    // The name of the running look; save() puts it into each picture's name so that the looks
    // don't overwrite one another.
    QString look;

    // Replacing screen destroys the one before, so a dialog opened on it must have been finished
    // first. The wait for exposure makes sure the window is really shown before it is tapped or
    // pictured.
    void newScreen(QSize size)
    {
        screen = GalleryLooks::newScreen(size);
        auto *root = new QVBoxLayout(screen.get());
        root->setContentsMargins(0, 0, 0, 0);
        root->addWidget(velkoAppBar::velkoAP(QStringLiteral("Tavikorn Demo Cafe"), screen.get()));
        root->addStretch(1);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    }

    void save(const QString &name)
    {
        QVERIFY(GalleryLooks::save(screen.get(), QStringLiteral("dishdetail-%1-%2").arg(look, name)));
    }

    // Opens the page at one size, fills it as a cashier would and checks the layout. The provider
    // is a local handed over by reference, so the task has to be run to its end before this
    // returns.
    void page(QSize size, const QString &name)
    {
        newScreen(size);
        PlaceOrderProvider provider;
        provider.getConfig();
        auto task = DishDetail::open(screen.get(), looksPizza(), false, provider);
        settle();
        auto *dlg = qobject_cast<DishDetail *>(topDialog()->part());
        QVERIFY(dlg);
        env->clock->advance(DishDetail::FIRST_PRICE_MS);
        settle();
        for (const char *id : {"12", "21", "23"}) {
            QWidget *chip = dlg->preUI()->chip(QString::fromLatin1(id));
            dlg->scrollArea()->ensureWidgetVisible(chip);
            tapThroughWindow(chip);
            settle();
        }
        // Medium at 380, Extra Cheese at 40 and Olives at 30 make 450; the dish's own 280 is not
        // added on top of a size.
        QCOMPARE(dlg->shownPrice()->text(), QStringLiteral("₹ 450.00"));
        // The note as the note dialog leaves it.
        tapThroughWindow(dlg->noteField()->editor());
        settle();
        auto *note = qobject_cast<NoteDialog *>(topDialog()->part());
        QVERIFY(note);
        note->field()->setText(QStringLiteral("Cut in eight, extra crispy"));
        // Saved while the note dialog is still open, as the submit below closes it.
        save(QStringLiteral("note-") + name);
        tapThroughWindow(note->submitButton());
        settle();
        // The chip taps may have scrolled the page, so it goes back to the top to make the picture
        // start at the same place in each look.
        dlg->scrollArea()->verticalScrollBar()->setValue(0);
        // The footer stays whole on the screen; chips keep inside the page, each clear of the others.
        QVERIFY2(wholeInWindow(dlg->addButton()), qPrintable(name));
        // The first and last size and the last two toppings stand for the ends of their groups,
        // where a badly wrapped row would run out of the page.
        for (const char *id : {"11", "13", "25", "26"}) {
            QWidget *chip = dlg->preUI()->chip(QString::fromLatin1(id));
            // Measured against the scrolled content and not its visible part, so a chip further
            // down the page still counts as inside.
            QVERIFY2(inside(chip, dlg->scrollArea()->widget()), id);
            for (const char *other : {"11", "12", "13", "21", "22", "23", "24", "25", "26"})
                if (qstrcmp(id, other) != 0) {
                    QWidget *o = dlg->preUI()->chip(QString::fromLatin1(other));
                    // Both rectangles are mapped to the dialog, because chips of different groups
                    // may have different parents and their own positions could not be compared.
                    QVERIFY2(!QRect(chip->mapTo(dlg, QPoint(0, 0)), chip->size())
                                  .intersects(QRect(o->mapTo(dlg, QPoint(0, 0)), o->size())),
                        id);
                }
        }
        save(QStringLiteral("page-") + name);
        topDialog()->dismiss();
        runTask(std::move(task));
        settle();
    }

    // Shows the comment chooser with both chosen and unchosen comments, so that a picture holds
    // the two states side by side.
    void comments(QSize size, const QString &name)
    {
        newScreen(size);
        QList<ItemCmtPojo> list;
        for (const char *text : {"Less spicy", "No onion", "Extra cheese", "Cut in eight", "Pack separately"}) {
            ItemCmtPojo c;
            // The list's size before the append numbers the comments from 1 and, two lines down,
            // selects the first and the third.
            c.id = QString::number(list.size() + 1);
            c.comment = QString::fromLatin1(text);
            c.selected = list.size() == 0 || list.size() == 2;
            list.append(c);
        }
        auto task = ItemCmtDialog::open(screen.get(), list);
        settle();
        auto *dlg = qobject_cast<ItemCmtDialog *>(topDialog()->part());
        QVERIFY(dlg);
        QVERIFY(wholeInWindow(dlg->submitButton()));
        save(QStringLiteral("comments-") + name);
        topDialog()->dismiss();
        runTask(std::move(task));
        settle();
    }

private slots:
    void looks_data() { GalleryLooks::addLooks(); }
    // One run per look. The settings and the look are in place before the first screen is built,
    // since the widgets take them up as they are made.
    void looks()
    {
        QFETCH(QString, name);
        look = name;
        env = std::make_unique<TestEnv>();
        QVERIFY(KeyConst::saveString("currency", QStringLiteral("₹")));
        QVERIFY(KeyConst::saveString("show_pricewt", QStringLiteral("false")));
        GalleryLooks::apply(name);

        page(QSize(800, 1280), QStringLiteral("portrait"));
        page(QSize(1280, 800), QStringLiteral("landscape"));
        // The lowest screen, 600 high, leaves the least room for the footer that page() checks;
        // the comment chooser is not tried at this size.
        page(QSize(1024, 600), QStringLiteral("small-landscape"));
        comments(QSize(800, 1280), QStringLiteral("portrait"));
        comments(QSize(1280, 800), QStringLiteral("landscape"));

        // The widgets go first, while the look and the environment they were built in are still
        // there; then those are put back for the next row.
        screen.reset();
        settle();
        GalleryLooks::reset();
        env.reset();
    }
};

TAVIKORN_TEST_MAIN(TestDishDetailLooks)
#include "tst_dishdetaillooks.moc"
