// Renders the keypads and the quantity and open-price dialog in portrait and landscape, in the
// light and dark themes and in Arabic right-to-left, and checks what must hold in every look. With
// TAVIKORN_GALLERY_DIR set, the pictures are written there to be looked at.
#include "../ui/GalleryLooks.h"
#include "OpenDishFixture.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "lineedit/CustomQtyPrice.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoKeyPad.h"
#include "ui/controls/VelkoKeyPad1.h"
#include "ui/controls/VelkoKeyPadNew.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>

// One data row is one look. Within it every screen is built afresh at a fixed size, checked and
// saved, so a picture never shows widgets of the one before.
class TestQtyPriceLooks : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Declared after env so that it is destroyed first if a failed check leaves looks() early.
    std::unique_ptr<QWidget> screen;
    QString look;

    void newScreen(QSize size) { screen = GalleryLooks::newScreen(size); }

    void save(const QString &name)
    {
        // The look is part of the file name, which keeps the same screen in two looks from sharing
        // a picture.
        QVERIFY(GalleryLooks::save(screen.get(), QStringLiteral("qtyprice-%1-%2").arg(look, name)));
    }

    // Calculator order whatever the language.
    static void checkOrder(const std::function<KeyPadKey *(const QString &)> &key)
    {
        // The x positions must grow from 7 to 9 even in a right-to-left look, where a mirrored
        // layout would turn them round.
        QVERIFY(key("7")->x() < key("8")->x() && key("8")->x() < key("9")->x());
        QVERIFY(key("7")->y() < key("4")->y() && key("4")->y() < key("1")->y());
        // Keys may shrink to five sixths of their minimum height on a tight screen. The product is
        // taken first, so integer division drops less than one pixel.
        QVERIFY(key("7")->height() >= KeyPadKey::MIN_HEIGHT * 5 / 6);
    }

    void keypads(QSize size, const QString &name)
    {
        newScreen(size);
        auto *root = new QVBoxLayout(screen.get());
        root->setContentsMargins(0, 0, 0, 0);
        root->setSpacing(0);
        root->addWidget(velkoAppBar::velkoAP(tr_("txt_quantity"), screen.get()));
        auto *row = new QHBoxLayout;
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(16);
        auto *pad = new VelkoKeyPad(false, {}, QStringLiteral("12.5"));
        auto *fill = new VelkoKeyPadNew({}, QString());
        auto *one = new VelkoKeyPad1({}, QString(), true);
        auto *oneOnPage = new VelkoKeyPad1({}, QString(), false, ColorHelper::color(ColorHelper::BGCLR));
        // The casts give the braced list one element type. Each pad sits in a holder with a
        // stretch below it, so it keeps to the top of its column and is not pulled to the full
        // height.
        for (QWidget *w : {static_cast<QWidget *>(pad), static_cast<QWidget *>(fill)}) {
            auto *holder = new QWidget;
            auto *hl = new QVBoxLayout(holder);
            hl->setContentsMargins(0, 0, 0, 0);
            hl->addWidget(w);
            hl->addStretch(1);
            row->addWidget(holder, 1);
        }
        auto *ones = new QVBoxLayout;
        ones->setSpacing(16);
        // The two pads of the third column share its height equally, which tests them in about
        // half the room.
        ones->addWidget(one, 1);
        ones->addWidget(oneOnPage, 1);
        row->addLayout(ones, 1);
        root->addLayout(row, 1);
        screen->show();
        // Positions and heights mean something only once the window is shown and laid out, so the
        // order checks wait for this and for settle().
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        settle();
        checkOrder([pad](const QString &l) { return pad->key(l); });
        checkOrder([fill](const QString &l) { return fill->key(l); });
        checkOrder([one](const QString &l) { return one->key(l); });
        save(QStringLiteral("keypads-") + name);
    }

    void dialog(QSize size, const QString &name, bool fromEdit)
    {
        newScreen(size);
        auto *root = new QVBoxLayout(screen.get());
        root->setContentsMargins(0, 0, 0, 0);
        root->addWidget(velkoAppBar::velkoAP(tr_("item_name"), screen.get()));
        root->addStretch(1);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        // The provider is a local handed to the dialog's task, so the task has to be finished
        // before this method returns.
        PlaceOrderProvider provider;
        provider.getConfig();
        // Opened from the editor, the dialog starts with quantity 3; otherwise it gets no
        // quantity.
        auto task = CustomQtyPrice::open(screen.get(),
            openDish(QStringLiteral("Open Market Fish"), QStringLiteral("450"), QStringLiteral("428.57"), true, true),
            true, fromEdit, fromEdit ? std::optional<QString>(QStringLiteral("3")) : std::nullopt, provider);
        settle();
        auto *dlg = qobject_cast<CustomQtyPrice *>(topDialog()->part());
        QVERIFY(dlg);
        // Either keypad may be absent, depending on the room and the mode, so each is checked only
        // where it exists. The typed 420 also puts an entered price into the picture.
        if (dlg->priceKeypad()) {
            for (const char *k : {"4", "2", "0"})
                tapThroughWindow(dlg->priceKeypad()->key(QString::fromLatin1(k)));
            checkOrder([dlg](const QString &l) { return dlg->priceKeypad()->key(l); });
        }
        if (dlg->qtyKeypad())
            checkOrder([dlg](const QString &l) { return dlg->qtyKeypad()->key(l); });
        // Nothing runs off the screen: the add button is whole and inside the window.
        QVERIFY2(wholeInWindow(dlg->addButton()), qPrintable(name));
        // Saved before the dismissal, while the dialog is still on the screen.
        save(QStringLiteral("dialog-") + name);
        // The dismissal lets the waiting task end. runTask() then collects it, and settle() lets
        // the closing finish before the next screen replaces this one.
        topDialog()->dismiss();
        runTask(std::move(task));
        settle();
    }

private slots:
    void looks_data() { GalleryLooks::addLooks(); }
    void looks()
    {
        QFETCH(QString, name);
        // Set before the first save(), which builds its file names from it.
        look = name;
        // A new environment for each look; the currency is stored into it before a screen that may
        // show a price is built.
        env = std::make_unique<TestEnv>();
        QVERIFY(KeyConst::saveString("currency", QStringLiteral("₹")));
        GalleryLooks::apply(name);

        keypads(QSize(800, 1280), QStringLiteral("portrait"));
        keypads(QSize(1280, 800), QStringLiteral("landscape"));
        dialog(QSize(800, 1280), QStringLiteral("portrait"), false);
        dialog(QSize(1280, 800), QStringLiteral("landscape"), false);
        // The two small sizes are where the add button is most likely to be pushed out of the
        // window.
        dialog(QSize(600, 900), QStringLiteral("small-portrait"), false);
        dialog(QSize(1024, 600), QStringLiteral("small-landscape"), false);
        dialog(QSize(800, 1280), QStringLiteral("editor-portrait"), true);

        // The widgets go first, then the look, and the environment last, so that nothing on the
        // screen outlives the settings it was built with.
        screen.reset();
        settle();
        GalleryLooks::reset();
        env.reset();
    }
};

TAVIKORN_TEST_MAIN(TestQtyPriceLooks)
#include "tst_qtypricelooks.moc"
