// Renders every control of the kit in the light and dark themes and in Arabic right-to-left. With
// TAVIKORN_GALLERY_DIR set, the pictures are written there to be looked at.
#include "GalleryLooks.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "customers/VelkoAutoComplete.h"
#include "orders/CustomerPojo.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/alerts/DeleteAlert.h"
#include "ui/alerts/ListDialog.h"
#include "ui/alerts/NoInternetDialog.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/alerts/VelkoProgress.h"
#include "ui/controls/VelkoAddBtn.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/VelkoQty.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoBtn.h"
#include "ui/controls/velkoCustom.h"
#include "ui/controls/velkoOrder.h"
#include "ui/dialogs/CustomTextDialog.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/dialogs/OrderAlertDialog.h"
#include "ui/dialogs/PhoneDialog.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoPwd.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/SnackbarHost.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcessEnvironment>
#include <QScrollArea>

// One run of looks() draws one look from start to end: it builds the environment, applies the
// look, fills and saves the screens section by section, then takes all of it down. The sections
// share the window and the look name through the members. Besides giving pictures, the run proves
// that the widgets can be built and shown in each look. A failed QVERIFY inside a helper returns
// only from that helper, so looks() still reaches its teardown.
class TestGallery : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Declared after env, so if the object is destroyed with both still set, the window goes first
    // and its widgets never outlive the environment.
    std::unique_ptr<QWidget> screen;
    // The data row's name, set at the start of looks(). save() puts it in front of the section's
    // name, so "controls" becomes the look's name, a hyphen and "controls".
    QString look;

    // Takes the picture from the current screen, so the window must be shown and in its final
    // state by the time of the call.
    void save(const QString &name) { QVERIFY(GalleryLooks::save(screen.get(), look + QStringLiteral("-") + name)); }

    // The label comes back without a parent, and the layout it is added to gives it one. The
    // theme's hint colour is written into the style sheet as text here, so the look must be
    // applied before this is called.
    QLabel *heading(const QString &text)
    {
        auto *l = new QLabel(text);
        l->setFont(ColorHelper::font(14, true));
        l->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().hint.name()));
        return l;
    }

    // Assigning destroys the previous window with all its children, so no widget pointer from one
    // section may be kept for the next.
    void newScreen() { screen = GalleryLooks::newScreen(QSize(1280, 800)); }

private slots:
    // Qt Test calls looks() once for each row added here. The rows must fill a QString column
    // called "name", which looks() fetches.
    void looks_data() { GalleryLooks::addLooks(); }
    void looks()
    {
        QFETCH(QString, name);
        look = name;
        // The reset at the end of the previous row has left env empty. Without it, the new
        // environment would be built while the old one still existed.
        env = std::make_unique<TestEnv>();
        // Comes before any section, because tr_() texts and theme colours are read while the
        // widgets are being built. A widget built earlier would hold the texts and colours of
        // another look.
        GalleryLooks::apply(name);
        // A fixed country code for the phone dialog pictured in dialogs().
        PhoneDialog::setCountryCodeSource([] { return QStringLiteral("+91"); });

        // Each section opens with newScreen(), so none relies on widgets left by the one before.
        controls();
        fields();
        dialogs();

        // Teardown runs in reverse: the window first, then the look, then the environment, so the
        // widgets are gone before what they were built on.
        screen.reset();
        settle();
        GalleryLooks::reset();
        env.reset();
    }

private:
    void controls()
    {
        newScreen();
        auto *root = new QVBoxLayout(screen.get());
        root->setContentsMargins(0, 0, 0, 0);
        root->setSpacing(0);
        root->addWidget(
            velkoAppBar::velkoAP2(tr_("select_duration"), screen.get(), {velkoBtn::btnUI(tr_("txt_search"), [] {})}));
        auto *body = new QGridLayout;
        body->setContentsMargins(24, 16, 24, 16);
        body->setHorizontalSpacing(24);
        body->setVerticalSpacing(12);
        // The grid row being filled. Cells sharing a row pass r, and the last of them passes r++
        // to move on. The first heading takes row 0, the next four buttons row 1 with r++ in
        // column 3, and the orange button starts row 2. A new cell must keep to this, or two
        // widgets land on the same place.
        int r = 0;
        body->addWidget(heading(QStringLiteral("Buttons")), r++, 0, 1, 4);
        body->addWidget(new VelkoButton(
                            tr_("btn_submit"), [] {}, 0, nullptr, true, true),
            r, 0);
        // The caption alone, with no handler, next to the same caption with a handler and further
        // arguments, so both ways of building the button can be compared.
        body->addWidget(new VelkoButton(tr_("btn_submit")), r, 1);
        body->addWidget(new VelkoGRAYButton(
                            tr_("txt_close"), [] {}, 0, true),
            r, 2);
        body->addWidget(new VelkoButtonRed(
                            tr_("check_orders"), [] {}, 0, true),
            r++, 3);
        body->addWidget(new VelkoButtonOrange(
                            tr_("later"), [] {}, true),
            r, 0);
        body->addWidget(new VelkoAddBtn(tr_("pending_table_order"), [] {}), r, 1);
        body->addWidget(velkoBtn::btnUI(tr_("pending_online_orders"), [] {}), r, 2);
        body->addWidget(velkoBtn::btnUI(
                            tr_("txt_cancel"), [] {}, ColorHelper::color(ColorHelper::DARKREDCLR)),
            r++, 3);

        body->addWidget(heading(QStringLiteral("Chips")), r++, 0, 1, 4);
        auto *chips = new QHBoxLayout;
        chips->setSpacing(10);
        // Each chip builder is called once with its flag true and once with it false, so the two
        // states stand side by side. The callbacks are empty because nothing is tapped here.
        chips->addWidget(velkoCustom::chipUI1(QStringLiteral("250 g"), true, screen.get(), {}));
        chips->addWidget(velkoCustom::chipUI1(QStringLiteral("500 g"), false, screen.get(), {}));
        chips->addWidget(velkoCustom::chipNewUI(tr_("txt_yes"), true, screen.get(), {}));
        chips->addWidget(velkoCustom::chipNewUI(tr_("txt_no"), false, screen.get(), {}));
        chips->addWidget(velkoCustom::velkoChip(screen.get(), true, QStringLiteral("₹ 120"), {}));
        chips->addWidget(velkoCustom::velkoChip(screen.get(), false, QStringLiteral("₹ 150"), {}));
        chips->addWidget(velkoCustom::velkoChip1(screen.get(), true, tr_("txt_phone"), {}));
        chips->addWidget(velkoCustom::velkoChip1(screen.get(), false, tr_("whatsapp_number"), {}, true));
        chips->addStretch(1);
        body->addLayout(chips, r++, 0, 1, 4);

        body->addWidget(heading(QStringLiteral("Selection")), r++, 0, 1, 4);
        body->addWidget(new VelkoRadio(true, tr_("txt_yes"), 18, {}), r, 0);
        body->addWidget(new VelkoRadio(false, tr_("txt_no"), 18, {}), r, 1);
        // The two check boxes differ in the third flag and the caption, while the first two flags
        // stay the same.
        body->addWidget(new VelkoCheckBox(true, false, false, tr_("later"), 18, {}), r, 2);
        body->addWidget(new VelkoCheckBox(true, false, true, tr_("check_orders"), 18, {}), r++, 3);
        auto *misc = new QHBoxLayout;
        misc->addWidget(velkoCustom::velkoSwitch(true, {}));
        misc->addWidget(velkoCustom::velkoSwitch(false, {}));
        misc->addSpacing(24);
        // One VelkoQty gets two callbacks and the next only one, so both forms are in the picture.
        misc->addWidget(new VelkoQty(
            QStringLiteral("2"), [] {}, [] {}));
        misc->addWidget(new VelkoQty(QStringLiteral("1"), [] {}));
        misc->addSpacing(24);
        misc->addWidget(velkoBtn::velkoCloseBtn(screen.get(), [] {}));
        misc->addWidget(velkoBtn::velkoCloseBtn1(screen.get(), [] {}));
        misc->addStretch(1);
        body->addLayout(misc, r++, 0, 1, 4);

        body->addWidget(heading(QStringLiteral("Totals")), r++, 0, 1, 4);
        auto *totals = new QVBoxLayout;
        totals->addWidget(velkoOrder::calRow(tr_("txt_phone"), QStringLiteral("₹ 1,250.00")));
        totals->addWidget(velkoOrder::calPointRow(
            tr_("last_customer_phone"), QStringLiteral("₹ 50.00"), tr_("pending_online_orders")));
        // No r++ here, because the totals fill columns 0 and 1 while the status strip below takes
        // columns 2 and 3 of the same row and does the counting.
        body->addLayout(totals, r, 0, 1, 2);
        auto *status = new QHBoxLayout;
        // One dot for each status code listed. The radius of 22 is half the fixed side of 44,
        // which turns the square label into a circle.
        for (const QString &s : QStringList {"1", "2", "4", "5", "6", "7"}) {
            auto *dot = new QLabel(s);
            dot->setFixedSize(44, 44);
            dot->setAlignment(Qt::AlignCenter);
            dot->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:22px;font-size:18px;")
                                   .arg(ColorHelper::statusColor(s).name()));
            status->addWidget(dot);
        }
        // Ten tiles, for indexes 0 to 9, show the neighbouring item colours next to each other.
        for (int i = 0; i < 10; ++i) {
            auto *tile = new QLabel;
            tile->setFixedSize(28, 44);
            tile->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::itemColor(i, "multi").name()));
            status->addWidget(tile);
        }
        status->addStretch(1);
        body->addLayout(status, r++, 2, 1, 2);
        root->addLayout(body);
        root->addStretch(1);
        screen->show();
        // The picture is taken only once the window is exposed, when the layouts have given the
        // controls their sizes.
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        save(QStringLiteral("controls"));
    }

    // Shows the fields in different states: filled, refused by a validator, several lines high,
    // and with suggestions open. Some of these need a call or typed keys before the picture is
    // taken.
    void fields()
    {
        newScreen();
        auto *root = new QVBoxLayout(screen.get());
        root->setContentsMargins(0, 0, 0, 0);
        root->addWidget(velkoAppBar::velkoAP1(tr_("txt_search"), screen.get()));
        auto *grid = new QGridLayout;
        grid->setContentsMargins(24, 16, 24, 16);
        grid->setHorizontalSpacing(24);
        grid->setVerticalSpacing(16);
        // The name reaches the field through its controller, since the options carry no text of
        // their own.
        auto *ctrl = new VelkoTextController(QStringLiteral("Ravi Kumar"), screen.get());
        VelkoTextField::Options name;
        name.ctrl = ctrl;
        name.maxLine = 1;
        grid->addWidget(new VelkoTextField(tr_("txt_phone"), name), 0, 0);
        VelkoTextField::Options phone;
        phone.preTxt = QStringLiteral("+91");
        phone.hintTxt = tr_("enter_value");
        phone.maxLine = 1;
        // A validator returns the message to show when it refuses a text, and nullopt when it
        // accepts one.
        phone.validatorFun = [](const QString &t) -> std::optional<QString> {
            return t.isEmpty() ? std::optional<QString>(tr_("empty_phone")) : std::nullopt;
        };
        auto *phoneField = new VelkoTextField(tr_("whatsapp_number"), phone);
        // Nobody submits this form, so validation is called by hand. Nothing has been typed, which
        // is the case the validator refuses.
        phoneField->validate();
        grid->addWidget(phoneField, 0, 1);
        VelkoTextField::Options note;
        note.hintTxt = tr_("enter_value");
        // Equal lower and upper limits ask for three lines whatever the text.
        note.minLine = 3;
        note.maxLine = 3;
        grid->addWidget(new VelkoTextField(tr_("select_duration"), note), 1, 0);
        auto *pwd = new VelkoPwd(tr_("txt_phone"), tr_("empty_phone"), true, true, {});
        grid->addWidget(pwd, 1, 1);
        auto *searchCtrl = new VelkoTextController(QString(), screen.get());
        VelkoSearch::Options so;
        so.searchClick = [] {};
        grid->addWidget(new VelkoSearch(searchCtrl, so), 2, 0);
        grid->addWidget(new VelkoSearch(new VelkoTextController(QString(), screen.get())), 2, 1);
        auto *date = new VelkoTextController(QStringLiteral("15-12-2026"), screen.get());
        grid->addWidget(new VelkoIconField(tr_("select_duration"), VelkoIcons::Calendar, {}, date), 3, 0);
        auto *choice = new VelkoTextController(QString(), screen.get());
        // The dropdown has no entries and its controller is empty, so the validate() call below
        // meets the refusing branch.
        auto *drop
            = new velkoDropDown(tr_("select_duration"), choice, {}, [](const QString &t) -> std::optional<QString> {
                  return t.isEmpty() ? std::optional<QString>(tr_("empty_phone")) : std::nullopt;
              });
        drop->validate();
        grid->addWidget(drop, 3, 1);
        auto *outer = new VelkoTextController(QString(), screen.get());
        // Two of the three names begin with the "r" typed further down and "Asha" has no r at all,
        // so there is something to suggest. The trailing underscore is needed because auto is a
        // keyword.
        auto *auto_ = new VelkoAutoComplete(
            {{"Ravi", "9876543210"}, {"Rania", "9123456780"}, {"Asha", "9988776655"}}, outer, [] {}, {},
            QStringLiteral("9876543210"), tr_("txt_phone"));
        grid->addWidget(auto_, 4, 0);
        root->addLayout(grid);
        root->addStretch(1);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        // Typed after the window is shown, because a suggestion list inside a hidden window would
        // not count as visible. The check that follows tests the pointer before using it.
        QTest::keyClicks(auto_->search()->lineEdit(), QStringLiteral("r"));
        QVERIFY(auto_->suggestionList() && auto_->suggestionList()->isVisible());
        save(QStringLiteral("fields"));
    }

    // Takes one dialog through its whole life: open, check, picture, close, finish. All of them
    // share one screen, so whatever is opened must be gone again before the next call. The
    // callable is held by value to the end, which keeps the captures of a coroutine lambda alive
    // while its task runs.
    template <class Open> void dialog(const QString &name, Open open)
    {
        // A QCoro task starts running at the call, so the dialog is already up when open()
        // returns. The task must be kept, as it still waits for the dialog's answer.
        auto task = open();
        // The spinner is an overlay and not a dialog, so either one counts as something to
        // picture.
        QVERIFY(topDialog() || VelkoProgress::overlay());
        save(name);
        // Progress is counted, so it is hidden until the count is back at zero. With no spinner up
        // the loop does nothing.
        while (VelkoProgress::count() > 0)
            VelkoProgress::hideProgress(screen.get());
        for (VelkoDialog *d : VelkoDialog::openDialogs())
            d->dismiss();
        // The task can only be moved, not copied. It is finished after the dismissals, since it
        // waits for its dialog to end; the answer is dropped because only the picture matters
        // here.
        runTask(std::move(task));
        settle();
    }

    void dialogs()
    {
        newScreen();
        // A plain page with rows and a button, so the pictures show the dialogs over real content.
        auto *root = new QVBoxLayout(screen.get());
        root->setContentsMargins(0, 0, 0, 0);
        root->addWidget(velkoAppBar::velkoAP(tr_("pending_online_orders"), screen.get()));
        auto *rows = new QVBoxLayout;
        rows->setContentsMargins(24, 16, 24, 16);
        for (int i = 0; i < 6; ++i)
            rows->addWidget(velkoOrder::calRow(tr_("txt_phone") + QString::number(i + 1), QStringLiteral("₹ 99.00")));
        root->addLayout(rows);
        root->addStretch(1);
        root->addWidget(new VelkoButton(
            tr_("btn_submit"), [] {}, 0, nullptr, false, true));
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        // Stays valid for the whole function, because the screen is not replaced between the
        // dialogs.
        QWidget *ctx = screen.get();

        dialog("confirm", [&] {
            return velkoAlert::openAlertDialog(
                ctx, new ConfirmationAlert(tr_("select_duration"), tr_("pending_online_orders"), {}, {}, ctx));
        });
        dialog("delete", [&] {
            return velkoAlert::openAlertDialog(
                ctx, new DeleteAlert(tr_("txt_close"), tr_("you_have_new_table_order"), ctx));
        });
        dialog("customalert",
            [&] { return VelkoAlert::customAlertDialog(tr_("txt_close"), tr_("pending_online_orders"), {}, {}, ctx); });
        dialog("list", [&] {
            return velkoAlert::openAlertDialog(ctx, new ListDialog({tr_("txt_yes"), tr_("txt_no"), tr_("later")}, ctx));
        });
        dialog("duration", [&] {
            auto t = DurationDialog::open(ctx, {"Today", "Yesterday", "This week", "This month"}, "Today");
            // Index 2 is "This week", so the picture shows a choice other than the "Today" given
            // at opening.
            qobject_cast<DurationDialog *>(topDialog()->part())->choose(2);
            return t;
        });
        dialog("customtext",
            [&] { return CustomTextDialog::open(ctx, QStringLiteral("12.5"), tr_("enter_value"), true); });
        dialog("phone", [&] {
            auto t = PhoneDialog::open(ctx);
            // Submitting the empty field is refused and leaves the dialog open, so the picture
            // includes the error. Had it closed, the check in dialog() would fail.
            qobject_cast<PhoneDialog *>(topDialog()->part())->submit();
            return t;
        });
        // A count above zero together with the table flag brings up both messages and all three
        // buttons.
        dialog("orderalert", [&] { return OrderAlertDialog::open(ctx, 2, true); });
        dialog("nointernet", [&] {
            auto *page = new NoInternetDialog([] {});
            return VelkoDialog::run(new VelkoDialog(ctx, page, VelkoDialog::Page, true));
        });
        dialog("snackbar", [&] {
            auto t
                = velkoAlert::openBottomSheetDialog(ctx, velkoOrder::calRow(tr_("txt_phone"), QStringLiteral("₹ 10")));
            // The snack bar's host is looked up from the sheet's content, so the sheet has to be
            // open first.
            SnackbarHost::of(topDialog()->part())->showSnackBar(VelkoAlert::showToast(tr_("api_no_net_msg")));
            return t;
        });
        // The return type is spelled out because a coroutine lambda cannot have it deduced. The
        // task ends at once, and the overlay stays up until dialog() hides it.
        dialog("spinner", [&]() -> QCoro::Task<std::optional<QVariant>> {
            VelkoProgress::showProgress(ctx);
            co_return std::nullopt;
        });
    }
};

TAVIKORN_TEST_MAIN(TestGallery)
#include "tst_gallery.moc"
