// The settings screen's other settings: order entry, menu layout, stock, display tokens, the
// captain server, the kiosk link, taxes and the UPI payment mode.
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/MirethAppModel.h"
#include "core/OutletHelper.h"
#include "core/SettingKeys.h"
#include "lan/WaiterService.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "printsettings/AmountSlotDialog.h"
#include "printsettings/CategoryDialog.h"
#include "printsettings/ChoosePMDialog.h"
#include "printsettings/ColorStyleUI.h"
#include "printsettings/IPAddressDialog.h"
#include "printsettings/ItemImageDownload.h"
#include "printsettings/MenuUIDialog.h"
#include "printsettings/PrinterSetting.h"
#include "printsettings/ReportingEmail.h"
#include "printsettings/ResetDTDialog.h"
#include "printsettings/ServiceChargeUI.h"
#include "printsettings/SettingDialogParts.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/host/AppScope.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Text size shared by the row values, the kiosk row and the tax radios built here, so they stay
// alike when it is changed.
constexpr int kOtherFont = 20;

// Makes the block that goes under a row's line. The layout comes back through the reference,
// whatever the caller's pointer held before, and belongs to the returned box. The caller fills the
// layout and hands the box over as Tile::detailUI; until then the box has no parent.
QWidget *detailBox(QVBoxLayout *&l)
{
    auto *box = new QWidget;
    l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 4);
    l->setSpacing(4);
    return box;
}

} // namespace

// The button has no text of its own: a label in its layout draws the value, so alignment and text
// format can be set on the label. Rows using this leave Tile::onTap unset, which is what keeps the
// rest of the row from answering. Two names come from one code: "tap_B-3" for the button and
// "value_B-3" for the label.
QWidget *PrinterSetting::valueButton(const QString &code, const QString &text, std::function<void()> onTap)
{
    auto *b = new QPushButton;
    b->setObjectName(QStringLiteral("tap_") + code);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(48);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
    auto *l = new QHBoxLayout(b);
    l->setContentsMargins(8, 0, 8, 0);
    QLabel *value = SettingDialogParts::rowText(text, kOtherFont, ColorHelper::color(ColorHelper::BASECLR));
    value->setObjectName(QStringLiteral("value_") + code);
    // Staff's own texts (the service charge caption) show as typed, never as markup.
    value->setTextFormat(Qt::PlainText);
    value->setWordWrap(false);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(value);
    // Never wider than half the screen, so the title keeps its room.
    b->setMaximumWidth(qMax(120, width() / 2));
    // The 16 is the layout's left and right margin of 8 each. With a screen 360 wide the maximum
    // is 180: a label wanting 100 gives a minimum of 116, while one wanting 300 is held at 180. On
    // a screen 200 wide the maximum is 120, not 100. The maximum has to be set first because it is
    // read back here.
    b->setMinimumWidth(qMin(value->sizeHint().width() + 16, b->maximumWidth()));
    connect(b, &QPushButton::clicked, this, std::move(onTap));
    return b;
}

// A text-only button for an action inside a row. The name is used whole as the object name,
// without the "tap_" prefix that valueButton() adds, so callers must pick one that is unique on
// the screen.
QWidget *PrinterSetting::textButton(const QString &name, const QString &text, int size, std::function<void()> onTap)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(48);
    b->setFont(ColorHelper::font(size, true));
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;padding:0 8px;}")
            .arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    connect(b, &QPushButton::clicked, this, std::move(onTap));
    return b;
}

// A tick box bound to one stored switch. The tick is drawn from m_state when the box is built, and
// a tap writes through afterWrite(), as the switches do. labelKey is needed only during this call,
// but key is copied into the callback because that runs much later.
QWidget *PrinterSetting::checkLine(const QString &name, const char *labelKey, int size, const QString &key)
{
    auto *box = new VelkoCheckBox(m_state.on(key), false, false, tr_(labelKey), size, [this, key] {
        // The callback is given no value, so the new one is worked out from the state at the time
        // of the tap: a setting that is on gives value false. A value captured when the box was
        // built could be out of date by then.
        const bool value = !m_state.on(key);
        afterWrite([key, value](PrinterSettingState &st) { st.setSwitch(key, value); });
    });
    box->setObjectName(name);
    return box;
}

// Row B-1. The explanation under the line is there whether quick mode is on or off, while the tick
// boxes depend on the settings. The switch writes through afterWrite(), and showing the new values
// is what makes the boxes come and go.
QWidget *PrinterSetting::quickModeTile()
{
    namespace K = SettingKey;
    QWidget *s = velkoCustom::velkoSwitch(m_state.on(K::QuickMode), [this](bool value) {
        afterWrite([value](PrinterSettingState &st) { st.setSwitch(SettingKey::QuickMode, value); });
    });
    s->setObjectName(u"switch_B-1"_qs);
    QVBoxLayout *l = nullptr;
    QWidget *detail = detailBox(l);
    QLabel *info = SettingDialogParts::rowText(tr_("quick_order_info"), 16, ColorHelper::theme().hint);
    info->setObjectName(u"quick_order_info"_qs);
    l->addWidget(info);
    // The alert box needs quick mode, and the comment box needs quick mode and the canteen setting
    // together. With quick mode on and canteen off, only the first is shown. Leaving a box out
    // writes nothing to its setting.
    if (m_state.on(K::QuickMode)) {
        auto *boxes = new QHBoxLayout;
        boxes->setSpacing(16);
        boxes->addWidget(checkLine(u"check_quickorder_alert"_qs, "show_confirm_alert", 18, K::QuickOrderAlert));
        if (m_state.on(K::Canteen))
            boxes->addWidget(checkLine(u"check_quick_option"_qs, "txt_comment", 18, K::QuickOption));
        boxes->addStretch(1);
        l->addLayout(boxes);
    }
    Tile tile;
    tile.actionUI = s;
    tile.detailUI = detail;
    tile.switchExist = true;
    return velkoListTile(u"B-1"_qs, tr_("quick_mode"), tile);
}

// Row B-5, drawn from the captain server as it stands at the moment of building. The running flag
// is read once, so the state text, the tick box and the button label agree with each other within
// one build.
QWidget *PrinterSetting::captainServerTile()
{
    WaiterService &server = m_scope.waiterService();
    const bool running = server.running();
    const VelkoTheme &theme = ColorHelper::theme();
    QLabel *state = SettingDialogParts::rowText(
        tr_(running ? "txt_captain_server_created" : "txt_captain_server_not_create"), kOtherFont, theme.text);
    state->setObjectName(u"value_B-5"_qs);
    state->setWordWrap(false);
    QVBoxLayout *l = nullptr;
    QWidget *detail = detailBox(l);
    // The reason for a failed listen is shown only while the server is stopped, so an error text
    // cannot stand beside the text that says the server is created.
    if (!running && !server.listenError().isEmpty()) {
        QLabel *why = SettingDialogParts::rowText(server.listenError(), 16, ColorHelper::color(0xFFD32F2F));
        why->setObjectName(u"captain_listen_error"_qs);
        // The text comes from the server object and not from the translations, so it is shown
        // letter for letter and never read as markup.
        why->setTextFormat(Qt::PlainText);
        l->addWidget(why);
    }
    // This depends on the address alone and not on the running flag, so a stopped server that has
    // an address still shows it.
    if (!server.address().isEmpty()) {
        QLabel *address = SettingDialogParts::rowText(tr_("server_ip_address") + QStringLiteral(": ") + server.address(), 18,
            theme.text, true);
        address->setObjectName(u"captain_address"_qs);
        l->addWidget(address);
    }
    // The box for creating the server automatically is offered only while one is running. When it
    // is stopped the box is left out and its stored value stays as it was.
    if (running)
        l->addWidget(checkLine(u"check_auto_captain"_qs, "auto_create_server", 16, SettingKey::AutoCaptain));
    auto *buttonLine = new QHBoxLayout;
    // The label follows the running flag read above, but captainButton() asks the server again
    // when tapped, so the action fits the state at that time. The returned task is dropped on
    // purpose: a QCoro task starts at once and runs on without its handle.
    buttonLine->addWidget(
        textButton(u"captain_button"_qs, tr_(running ? "stop_server" : "create_server"), 18, [this] { captainButton(); }));
    buttonLine->addStretch(1);
    l->addLayout(buttonLine);
    Tile tile;
    tile.actionUI = state;
    tile.detailUI = detail;
    return velkoListTile(u"B-5"_qs, tr_("create_server_for_captains"), tile);
}

// Row B-17. A Tile takes a single widget at the end of the line, so the reset button and the
// switch are put together in one holder. The two-digit box and the hint under the line are shown
// whether the tokens are on or off.
QWidget *PrinterSetting::displayTokenTile()
{
    namespace K = SettingKey;
    auto *end = new QWidget;
    auto *line = new QHBoxLayout(end);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(24);
    // Resetting is offered only while display tokens are on. The dialog does its own storing, so
    // it goes through runThenRebuild(), after which the hint below is built again.
    if (m_state.on(K::AllowDisplayToken))
        line->addWidget(textButton(u"reset_display_token"_qs, tr_("txt_reset"), 18,
            [this] { runThenRebuild(ResetDTDialog::open(this)); }));
    QWidget *s = velkoCustom::velkoSwitch(m_state.on(K::AllowDisplayToken), [this](bool value) {
        afterWrite([value](PrinterSettingState &st) { st.setSwitch(SettingKey::AllowDisplayToken, value); });
    });
    s->setObjectName(u"switch_B-17"_qs);
    line->addWidget(s);
    QVBoxLayout *l = nullptr;
    QWidget *detail = detailBox(l);
    l->addWidget(checkLine(u"check_two_digit"_qs, "only_two_digit", 18, K::TwoDigitDisplayToken));
    QLabel *hint = SettingDialogParts::rowText(m_state.displayTokenHint(), 16, ColorHelper::theme().hint);
    hint->setObjectName(u"display_token_hint"_qs);
    l->addWidget(hint);
    Tile tile;
    tile.actionUI = end;
    tile.detailUI = detail;
    tile.switchExist = true;
    return velkoListTile(u"B-17"_qs, tr_("show_display_token"), tile);
}

// Row B-18 is put together by hand instead of by velkoListTile(), because it has two separate tap
// areas: the title opens the address and the icon shares it. It therefore has to set the "row_"
// name, the code label and the dividing line itself, and a change to the look of the common rows
// must be repeated here.
QWidget *PrinterSetting::kioskTile()
{
    const VelkoTheme &theme = ColorHelper::theme();
    auto *open = new QPushButton;
    open->setObjectName(u"kiosk_open"_qs);
    open->setFlat(true);
    open->setCursor(Qt::PointingHandCursor);
    open->setMinimumHeight(48);
    open->setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
    auto *openLine = new QHBoxLayout(open);
    openLine->setContentsMargins(0, 0, 0, 0);
    openLine->setSpacing(6);
    QLabel *title = SettingDialogParts::rowText(tr_("kiosk_url"), kOtherFont, theme.text);
    title->setWordWrap(false);
    openLine->addWidget(title);
    auto *launch = new QLabel;
    // The device pixel ratio is passed so that the icon is drawn with enough pixels on dense
    // screens; its size in the layout stays 24.
    launch->setPixmap(VelkoIcons::pixmap(VelkoIcons::Launch, theme.icon, 24, qApp->devicePixelRatio()));
    // The icon lies on top of the button. Letting mouse events through means that a tap on the
    // icon counts as a tap on the button.
    launch->setAttribute(Qt::WA_TransparentForMouseEvents);
    openLine->addWidget(launch);
    openLine->addStretch(1);
    connect(open, &QPushButton::clicked, this, [this] { openKiosk(); });

    auto *share = new QToolButton;
    share->setObjectName(u"kiosk_share"_qs);
    share->setAutoRaise(true);
    share->setFixedSize(48, 48);
    share->setIconSize(QSize(28, 28));
    share->setIcon(VelkoIcons::pixmap(VelkoIcons::Share, theme.icon, 28, qApp->devicePixelRatio()));
    connect(share, &QToolButton::clicked, this, [this] { shareKiosk(); });

    // The title is the tappable part, so it stands as the row's only content with the share icon.
    auto *row = new QWidget;
    row->setObjectName(u"row_B-18"_qs);
    auto *r = new QHBoxLayout(row);
    r->setContentsMargins(10, 4, 10, 4);
    r->setSpacing(5);
    QLabel *code = SettingDialogParts::rowText(u"B-18)"_qs, kOtherFont, theme.text);
    code->setWordWrap(false);
    r->addWidget(code);
    // The stretch gives the button all the room between the code and the share icon. Together with
    // the stretch inside the button, the title stays at the left while the blank space after it
    // also answers a tap.
    r->addWidget(open, 1);
    r->addWidget(share);
    row->setMinimumHeight(56);
    // The outer widget only stacks the row over its dividing line. The name "row_B-18" is on the
    // inner row, so looking the row up by name gives the content without the line.
    auto *wrap = new QWidget;
    auto *w = new QVBoxLayout(wrap);
    w->setContentsMargins(0, 0, 0, 0);
    w->setSpacing(0);
    w->addWidget(row);
    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(theme.divider.name()));
    w->addWidget(divider);
    return wrap;
}

// Row B-28. The price choice under the line exists only while manual tax removal is on; otherwise
// detailUI stays null and the row is a plain switch row.
QWidget *PrinterSetting::manualTaxTile()
{
    namespace K = SettingKey;
    QWidget *s = velkoCustom::velkoSwitch(m_state.on(K::ManualRemoveTax), [this](bool value) {
        afterWrite([value](PrinterSettingState &st) { st.setSwitch(SettingKey::ManualRemoveTax, value); });
    });
    s->setObjectName(u"switch_B-28"_qs);
    Tile tile;
    tile.actionUI = s;
    tile.switchExist = true;
    if (m_state.on(K::ManualRemoveTax)) {
        QVBoxLayout *l = nullptr;
        tile.detailUI = detailBox(l);
        l->addWidget(SettingDialogParts::rowText(tr_("item_price"), kOtherFont, ColorHelper::theme().text));
        const bool withTax = m_state.on(K::RemoveTaxPrice);
        // Both radios stand for one stored switch: true is the price with tax, false the price
        // without. If the setting is off, option true compares unequal and is unmarked, while
        // option false is equal and marked. Exactly one is therefore marked at each build.
        for (const bool option : {true, false}) {
            auto *radio = new VelkoRadio(option == withTax, tr_(option ? "price_with_tax" : "price_without_tax"),
                kOtherFont, [this, option] {
                    // The chosen option tapped again writes nothing.
                    if (m_state.on(SettingKey::RemoveTaxPrice) == option)
                        return;
                    afterWrite([option](PrinterSettingState &st) { st.setSwitch(SettingKey::RemoveTaxPrice, option); });
                });
            radio->setObjectName(option ? u"radio_with_tax"_qs : u"radio_without_tax"_qs);
            l->addWidget(radio);
        }
    }
    return velkoListTile(u"B-28"_qs, tr_("manual_remove_tax"), tile);
}

// Adds the rows of section 1 in the order they appear on screen. The heading is added before the
// check for a folded section, because it must stay there to be opened again. The index given to
// headingUI() and to isExpanded() must be the same. Codes become the names that part() looks for,
// so no two rows may share one.
void PrinterSetting::otherSettings(QVBoxLayout *column)
{
    namespace K = SettingKey;
    column->addWidget(headingUI(tr_("other_settings"), 1));
    if (!isExpanded(1))
        return;
    column->addWidget(quickModeTile());
    column->addWidget(switchTile(u"B-2"_qs, "manual_quantity", K::QuantityDialog));

    const QString menuUi = m_state.text(K::MenuUi);
    // Only "barcode" and "vertical" are told apart; any other stored text, the empty one included,
    // is shown as menu_type2.
    const char *layoutName = menuUi == u"barcode" ? "menu_type3" : menuUi == u"vertical" ? "menu_type1" : "menu_type2";
    Tile layout;
    layout.actionUI = valueButton(u"B-3"_qs, tr_(layoutName), [this] { openMenuUi(); });
    column->addWidget(velkoListTile(u"B-3"_qs, tr_("set_menu_ui"), layout));

    Tile colours;
    // Just the text "multi" gives the multicolour name, and everything else counts as a single
    // colour.
    colours.actionUI = valueButton(u"B-3-a"_qs,
        m_state.text(K::ColorStyle) == u"multi" ? u"MultiColor"_qs : u"Single Color"_qs, [this] { openColorStyle(); });
    column->addWidget(velkoListTile(u"B-3-a"_qs, u"Change Color Style"_qs, colours));

    Tile itemColumns;
    // Unlike the two rows above, the value here is plain text and the tap belongs to the whole row
    // through onTap. Giving a row both a value button and onTap would leave two actions on one
    // line.
    itemColumns.actionUI = valueText(u"B-3-b"_qs, m_state.text(K::MenuItemRow), false);
    itemColumns.subtitle = tr_("recommanded_for_land");
    itemColumns.onTap = [this] { openMenuItemColDialog(); };
    column->addWidget(velkoListTile(u"B-3-b"_qs, tr_("set_menu_item_col_cnt"), itemColumns));

    Tile pictures;
    pictures.onTap = [this] { downloadImg(); };
    column->addWidget(velkoListTile(u"B-4"_qs, tr_("download_items_image"), pictures));

    // Captains need tables to serve, so without table service the row is left out altogether and
    // part("row_B-5") finds nothing.
    if (m_state.isTableService())
        column->addWidget(captainServerTile());
    column->addWidget(switchTile(u"B-8"_qs, "show_low_stock_alert", K::LowStock));
    column->addWidget(switchTile(u"B-9"_qs, "allow_no_stock_for_sale", K::LowStockPunch));

    Tile password;
    // The empty QVariant stands for a screen that is opened without an argument.
    password.onTap = [this] { openRoute(u"ChangePassword"_qs, QVariant()); };
    column->addWidget(velkoListTile(u"B-10"_qs, tr_("cashier_change_password"), password));
    Tile emails;
    emails.onTap = [this] { runThenRebuild(ReportingEmail::open(this)); };
    column->addWidget(velkoListTile(u"B-11"_qs, tr_("txt_reporting_email"), emails));

    // This setting is held as text, where only "on" means on, and a change can be refused. The row
    // is therefore built by hand around turnCashDrawer() instead of using switchTile().
    QWidget *drawer = velkoCustom::velkoSwitch(
        m_state.text(K::CashDrawer) == u"on", [this](bool value) { turnCashDrawer(value); });
    drawer->setObjectName(u"switch_B-12"_qs);
    Tile cashDrawer;
    cashDrawer.actionUI = drawer;
    cashDrawer.switchExist = true;
    column->addWidget(velkoListTile(u"B-12"_qs, tr_("openingclosingbal"), cashDrawer));

    column->addWidget(switchTile(u"B-13"_qs, "track_customer_detail", K::TakeCustomer));
    column->addWidget(switchTile(u"B-14"_qs, "sort_by_category_name", K::CategoriesAlphabetical));
    column->addWidget(switchTile(u"B-15"_qs, "sort_by_item_name", K::ItemsAlphabetical));
    // The online-order flag is held with the aggregator's folded in.
    if (m_state.on(K::CustomerApp) || m_state.on(K::OnlineOrder))
        column->addWidget(switchTile(u"B-16"_qs, "online_order_alert_sound", K::PlayAlarm));
    column->addWidget(displayTokenTile());
    column->addWidget(kioskTile());
    column->addWidget(switchTile(u"B-19"_qs, "show_item_image_in_cart", K::CartItemImg));
    column->addWidget(switchTile(u"B-22"_qs, "add_item_separately", K::SeparateItem));
    // The caption can be changed only while the service charge itself is on. Its value is the
    // staff's own text, which valueButton() shows without markup and holds to half the screen's
    // width.
    if (m_state.on(K::ServiceCharge)) {
        Tile label;
        label.actionUI = valueButton(u"B-23"_qs, m_state.text(K::CustomServiceCharge), [this] { openServiceCharge(); });
        column->addWidget(velkoListTile(u"B-23"_qs, tr_("custom_service_charge_label"), label));
    }
    Tile amountSlots;
    amountSlots.onTap = [this] { runThenRebuild(AmountSlotDialog::open(this)); };
    column->addWidget(velkoListTile(u"B-25"_qs, tr_("amount_slots"), amountSlots));
    column->addWidget(switchTile(u"B-26"_qs, "apply_item_offer", K::AllowItemOffer));
    column->addWidget(switchTile(u"B-27"_qs, "low_stock_alert_on_start", K::LowStockAlert));
    column->addWidget(manualTaxTile());
    column->addWidget(switchTile(u"B-29"_qs, "add_cust_phone", K::AddCustomerPhone));
    column->addWidget(switchTile(u"B-30"_qs, "ask_pack_charge_takeaway", K::PackTakeaway));
    column->addWidget(switchTile(u"B-32"_qs, "cal_discount_pricewt", K::DiscountPriceWithoutTax));
    column->addWidget(switchTile(u"B-33"_qs, "punch_cart_item_qr", K::QrCartItem));
    Tile categories;
    categories.onTap = [this] { runThenRebuild(CategoryDialog::open(this)); };
    column->addWidget(velkoListTile(u"B-34"_qs, tr_("show_category"), categories));
    Tile upi;
    // The name comes from upiName() and not from a setting key, which is why openUpiMode()
    // refreshes the state in its own way.
    upi.actionUI = valueText(u"B-35"_qs, m_state.upiName(), false);
    upi.onTap = [this] { openUpiMode(); };
    column->addWidget(velkoListTile(u"B-35"_qs, tr_("upi_dynamic_qr_payment_mode"), upi));
}

// The dialog is already under way when it arrives here, since a QCoro task starts when its
// function is called. This only waits for the end. The task is taken by value so that it lives in
// this coroutine for as long as the wait lasts.
QCoro::Task<void> PrinterSetting::runThenRebuild(QCoro::Task<void> dialog)
{
    // The screen can be closed and deleted during the wait. The guarded pointer turns null then,
    // and no member may be touched after a co_await before it has been checked. The other
    // coroutines here follow the same rule.
    QPointer<PrinterSetting> self(this);
    co_await std::move(dialog);
    if (self)
        rebuild();
}

QCoro::Task<void> PrinterSetting::openMenuUi()
{
    QPointer<PrinterSetting> self(this);
    // The dialog stores the layout itself; it is read again whatever it answered.
    co_await velkoAlert::openAlertDialog(this, new MenuUIDialog(m_scope.placeOrderProvider(), this));
    if (!self)
        co_return;
    // m_state keeps its own copy of the setting, so it is brought up to date before the rows are
    // built from it.
    m_state.reread(SettingKey::MenuUi);
    rebuild();
}

// The answer only tells whether something was chosen. Its text is not written here: the value is
// read back from the store, and no answer or an empty one leaves the row alone.
QCoro::Task<void> PrinterSetting::openColorStyle()
{
    QPointer<PrinterSetting> self(this);
    const std::optional<QString> style = co_await ColorStyleUI::open(this, m_state.text(SettingKey::ColorStyle));
    if (!self || !style || style->isEmpty())
        co_return;
    m_state.reread(SettingKey::ColorStyle);
    rebuild();
}

// The sheet only returns the choice, so storing it is done here. Counts are handled as text
// throughout: tapping "4" stores "4", and row B-3-b then shows that same text.
QCoro::Task<void> PrinterSetting::openMenuItemColDialog()
{
    QPointer<PrinterSetting> self(this);
    const QStringList counts {u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs};
    const std::optional<QString> chosen = co_await SettingDialogParts::countSheet(this, tr_("sel_menu_item_col_cnt"),
        counts, m_state.text(SettingKey::MenuItemRow), QStringLiteral("itemcol_"));
    if (!self || !chosen || chosen->isEmpty())
        co_return;
    // The callback holds its own copy of the text, so it does not depend on this coroutine's
    // locals.
    afterWrite([value = *chosen](PrinterSettingState &st) { st.setText(SettingKey::MenuItemRow, value); });
}

QCoro::Task<void> PrinterSetting::downloadImg()
{
    QPointer<PrinterSetting> self(this);
    auto *ask = new ConfirmationAlert(tr_("alert_download"), tr_("alert_msg_download"), {}, {}, this);
    const std::optional<QString> answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(this, ask));
    // Only "yes" goes on. An empty optional also compares unequal to it, so a dialog closed
    // without an answer counts as no. If the screen went away during the question, the download is
    // not started either.
    if (!self || answer != u"yes"_qs)
        co_return;
    co_await ItemImageDownload::run();
}

// One button with three outcomes, picked by captainAction() from the running flag, the address and
// the operating system. All three are read at the tap, before any waiting.
QCoro::Task<void> PrinterSetting::captainButton()
{
    QPointer<PrinterSetting> self(this);
    WaiterService &server = m_scope.waiterService();
    switch (PrinterSettingState::captainAction(server.running(), server.address(), Platform::operatingSystem())) {
    case PrinterSettingState::CaptainAction::AskAddress: {
        // Without a typed address nothing is stored and the server is left as it was.
        const std::optional<QString> address = co_await IPAddressDialog::open(this);
        if (!self || !address || address->isEmpty())
            co_return;
        KeyConst::saveString(SettingKey::CaptainIp, *address);
        // Without an address of its own the server falls back on the stored one.
        server.initState(true);
        break;
    }
    case PrinterSettingState::CaptainAction::Stop:
        // Nothing of the screen is used after this wait, so the pointer needs no check here.
        co_await server.closeSocket();
        break;
    case PrinterSettingState::CaptainAction::Start:
        server.startServer();
        break;
    }
}

// The store can refuse the change, so the switch on screen may differ from what is held.
// Rebuilding in both cases draws it from m_state again; the state is read anew only after a
// successful write.
QCoro::Task<void> PrinterSetting::turnCashDrawer(bool value)
{
    QPointer<PrinterSetting> self(this);
    const bool stored = co_await PrinterSettingState::storeCashDrawer(value);
    if (!self)
        co_return;
    if (stored)
        m_state.reread(SettingKey::CashDrawer);
    // Refused: the switch shows the stored state again.
    rebuild();
}

// Works as openColorStyle() does: a non-empty answer means that a caption was chosen, and the text
// to show is then read back from the store.
QCoro::Task<void> PrinterSetting::openServiceCharge()
{
    QPointer<PrinterSetting> self(this);
    const std::optional<QString> label
        = co_await ServiceChargeUI::open(this, m_state.text(SettingKey::CustomServiceCharge));
    if (!self || !label || label->isEmpty())
        co_return;
    m_state.reread(SettingKey::CustomServiceCharge);
    rebuild();
}

// Unlike the other pickers, an empty name counts as an answer here; only a missing one leaves the
// row alone.
QCoro::Task<void> PrinterSetting::openUpiMode()
{
    QPointer<PrinterSetting> self(this);
    const std::optional<QString> name = co_await ChoosePMDialog::open(this);
    if (!self || !name)
        co_return;
    // The state is refreshed through getInfo(), which is told whether the screen is not landscape:
    // 800 by 1280 passes true, 1280 by 800 passes false. A square screen counts as not landscape.
    m_state.getInfo(!landscape());
    rebuild();
}

// Tries to open the stored address and only logs when that does not work; the user gets no
// message. The tests stop at the first failure, and the opening itself comes last because it is
// the step with an effect.
void PrinterSetting::openKiosk()
{
    // Strict mode makes a malformed address invalid, where the default mode would try to repair it
    // and might open something other than what was stored.
    const QUrl address(KeyConst::retriveString(SettingKey::KioskUrl), QUrl::StrictMode);
    // Opened only when the system can: a blank or odd address is left alone.
    if (!address.isValid() || address.isEmpty() || !UrlOpener::allowed(address) || !Platform::urlOpener().open(address))
        AppConst::printLogString(QStringLiteral("kiosk address not opened"));
}

// The address is read from the store at the tap, not when the row was built, so the shared text
// follows a change made in between.
void PrinterSetting::shareKiosk()
{
    OutletHelper::shareText(
        QStringLiteral("Checkout our catalogue : ") + QStringLiteral(" ") + KeyConst::retriveString(SettingKey::KioskUrl),
        QStringLiteral("share_copied"));
}
