/*
 * Shows the menu entries that HomeDrawerModel picks from the settings and carries out the one
 * tapped. The list is built at once from default settings, then again when getData() has read the
 * stored ones. A tap goes through activate(), which closes the menu and then pushes a route, calls
 * back into the host, or starts a coroutine for entries that wait on a dialog, a PIN or the
 * service. Cash entries that need a balance check and the end of day meet in checkOpeningBal(),
 * which asks for a missing opening balance before the next screen.
 */
#include "signin/HomeDrawer.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "history/OrderRouteArgs.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/OpeningBalance.h"
#include "signin/OpeningBalanceDialog.h"
#include "signin/OutletLoginDialog.h"
#include "signin/PinLoginDialog.h"
#include "signin/waiterAPI.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using Entry = HomeDrawerModel::Entry;

namespace {

// A round badge with the label's first letter: the entries' own pictures are not drawn yet.
QPixmap badge(const QString &label)
{
    QPixmap pm(30, 30);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(ColorHelper::color(ColorHelper::BASECLR));
    p.setPen(Qt::NoPen);
    p.drawEllipse(0, 0, 30, 30);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    // An empty label leaves a plain disc; "orders" gives "O".
    p.drawText(QRect(0, 0, 30, 30), Qt::AlignCenter, label.left(1).toUpper());
    return pm;
}

} // namespace

HomeDrawer::HomeDrawer(AppScope &scope, Host host, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("homeDrawer"));
    setAutoFillBackground(true);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (!m_host.dialogMode) {
        auto *logo = new QLabel(QStringLiteral("Tavikorn"));
        logo->setObjectName(QStringLiteral("drawerLogo"));
        logo->setAlignment(Qt::AlignCenter);
        logo->setMinimumHeight(90);
        logo->setStyleSheet(
            u"font-size:28px;font-weight:bold;color:%1;"_qs.arg(ColorHelper::color(ColorHelper::BASECLR).name()));
        l->addWidget(logo);
    }
    m_business = new QLabel;
    // The business id is stored text, so it is shown as it stands and not taken for rich text
    // markup.
    m_business->setTextFormat(Qt::PlainText);
    m_business->setAlignment(Qt::AlignCenter);
    m_business->setStyleSheet(QStringLiteral("font-weight:bold;"));
    m_business->hide();
    l->addWidget(m_business);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *content = new QWidget;
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    scroll->setWidget(content);
    l->addWidget(scroll, 1);
    // m_settings still holds its defaults here; this first list stands until the delayed getData()
    // replaces it.
    rebuild();
    QPointer<HomeDrawer> self(this);
    // The coroutine's frame owns the QPointer, so a drawer destroyed within the 10 ms is noticed
    // and getData() is not called on it.
    [](QPointer<HomeDrawer> self) -> QCoro::Task<void> {
        co_await Platform::clock().delay(10);
        if (self)
            self->getData();
    }(self);
}

void HomeDrawer::getData()
{
    m_settings = HomeDrawerModel::getData();
    rebuild();
}

void HomeDrawer::rebuild()
{
    // The model is told which of sync and logout the host supplied, because activate() calls both
    // untested and an empty std::function throws when called.
    m_items = HomeDrawerModel::entries(m_settings, bool(m_host.sync), bool(m_host.logout), m_host.dialogMode);
    m_business->setVisible(!m_settings.business_id.isEmpty());
    m_business->setText(tr_("business_id") + u':' + m_settings.business_id);
    // takeAt() hands over the layout item but leaves its widget with the parent, so both are
    // deleted. The closing stretch has no widget; deleting the null pointer does nothing.
    while (QLayoutItem *item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const HomeDrawerModel::Item &item : std::as_const(m_items)) {
        auto *row = new QPushButton;
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(52);
        row->setAccessibleName(item.label);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(16, 6, 16, 6);
        h->setSpacing(10);
        auto *icon = new QLabel;
        icon->setPixmap(badge(item.label));
        auto *label = new QLabel(item.label.toUpper());
        label->setStyleSheet(QStringLiteral("color:black;font-size:14px;"));
        h->addWidget(icon);
        h->addWidget(label, 1);
        const Entry entry = item.entry;
        connect(row, &QPushButton::clicked, this, [this, entry] { activate(entry); });
        m_list->addWidget(row);
        auto *rule = new QFrame;
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet(QStringLiteral("color:#DDDDDD;"));
        m_list->addWidget(rule);
    }
    m_list->addStretch(1);
}

void HomeDrawer::openRoute(const QString &name, const QVariant &argument)
{
    if (Navigator *nav = m_scope.navigator())
        nav->pushNamed(name, argument);
}

void HomeDrawer::cashEntry(const QString &kind)
{
    // The kind and the cash drawer setting read by getData() decide between three ways: the
    // balance check first, CashFlow straight away with the kind as its argument, or just a
    // message.
    switch (HomeDrawerModel::cashStep(kind, m_settings.cash_drawer)) {
    case HomeDrawerModel::CashStep::BalanceCheck:
        checkOpeningBal(kind);
        break;
    case HomeDrawerModel::CashStep::Route:
        openRoute(QStringLiteral("CashFlow"), kind);
        break;
    case HomeDrawerModel::CashStep::CashDrawerOff:
        ApiResponse::showMsg(tr_("txt_cash_drawer_off"));
        break;
    }
}

void HomeDrawer::activate(Entry entry)
{
    // The drawer may be gone once the menu closes: everything below uses copies.
    AppScope &scope = m_scope;
    const Host host = m_host;
    QPointer<HomeDrawer> self(this);
    if (host.close)
        host.close();
    auto route = [&scope](const QString &name, const QVariant &arg = {}) {
        if (Navigator *nav = scope.navigator())
            nav->pushNamed(name, arg);
    };
    switch (entry) {
    case Entry::CashIn:
        cashEntry(QStringLiteral("cashin"));
        break;
    case Entry::CashOut:
        cashEntry(QStringLiteral("cashout"));
        break;
    case Entry::BankTransfer:
        cashEntry(QStringLiteral("bankdeposite"));
        break;
    case Entry::Orders:
        [](AppScope &scope) -> QCoro::Task<void> {
            Navigator *nav = scope.navigator();
            if (!nav)
                co_return;
            // This list's details offer re-order: their map comes back here to fill the cart.
            const QVariant args = QVariant::fromValue(OrderListArgs {.reorderToCart = true});
            // Resumes with the value the order list is closed with. Nothing in this coroutine
            // touches the drawer, so the re-order arrives even when the menu is long gone.
            const QVariant result = co_await nav->pushNamed(QStringLiteral("OrderList"), args);
            HomeDrawerModel::receiveReorder(result);
        }(scope);
        break;
    case Entry::LocalOrders:
        route(QStringLiteral("DeviceOrders"));
        break;
    case Entry::Kot:
        route(QStringLiteral("KOTList"));
        break;
    case Entry::Stock:
        route(QStringLiteral("ItemStock"));
        break;
    case Entry::Sync:
        host.sync();
        break;
    case Entry::EndDay:
        [](QPointer<HomeDrawer> self) -> QCoro::Task<void> {
            // Three gates in turn: the cash drawer must be on, the PIN must pass if enabled, and
            // the day must have an opening balance. The settings are read afresh rather than from
            // m_settings, which dates from the last getData().
            if (KeyConst::retriveString(SettingKey::CashDrawer) != u"on"_qs) {
                ApiResponse::showMsg(tr_("txt_cash_drawer_off"));
                co_return;
            }
            if (KeyConst::retriveString(SettingKey::PinEndDayStatus) == u"enable"_qs) {
                if (!self || !co_await self->openPinDialog(tr_("item_end_day"), SettingKey::PinEndDay))
                    co_return;
            }
            if (self)
                co_await self->checkOpeningBal(QStringLiteral("endday"));
        }(self);
        break;
    case Entry::DeviceSummary:
        route(QStringLiteral("DeviceSummary"));
        break;
    case Entry::Admin:
        [](AppScope &scope, QWidget *frame) -> QCoro::Task<void> {
            const auto ok = co_await velkoAlert::openAlertDialog(frame, new OutletLoginDialog);
            // `ok` is empty if the dialog gives no answer, so both tests are needed before the
            // admin dashboard opens.
            if (ok && ok->toBool() && scope.navigator())
                scope.navigator()->pushNamed(QStringLiteral("OutletAdminDashboard"));
        }(scope, host.frame);
        break;
    case Entry::Settings:
        // The host is passed by value so that its refresh callback outlives activate() and the
        // drawer.
        [](QPointer<HomeDrawer> self, AppScope &scope, Host host) -> QCoro::Task<void> {
            if (KeyConst::retriveString(SettingKey::PinPrinterSettingsStatus) == u"enable"_qs) {
                if (!self || !co_await self->openPinDialog(tr_("txt_settings"), SettingKey::PinPrinterSettings))
                    co_return;
            }
            if (!scope.navigator())
                co_return;
            // Waits until the settings screen is closed, so that getConfig() and the refresh pick
            // up what was changed there.
            co_await scope.navigator()->pushNamed(QStringLiteral("PrinterSettings"));
            scope.placeOrderProvider().getConfig();
            if (host.refresh)
                host.refresh();
        }(self, scope, host);
        break;
    case Entry::Queue:
        host.restoreQueue();
        break;
    case Entry::Customer:
        route(QStringLiteral("CustomerList"));
        break;
    case Entry::OnlineTransaction:
        route(QStringLiteral("OnlineItems"));
        break;
    case Entry::FocOrder:
        route(QStringLiteral("FOCOrderList"));
        break;
    case Entry::Membership:
        route(QStringLiteral("AddCardMembership"));
        break;
    case Entry::Logout:
        host.logout();
        break;
    }
}

QCoro::Task<void> HomeDrawer::checkOpeningBal(QString kind)
{
    // These are copied before the first wait, and the members are not used after it: the drawer
    // may be destroyed while the reply or the dialog is pending.
    QWidget *frame = m_host.frame;
    AppScope &scope = m_scope;
    const bool advance = m_settings.advance_bank_deposite;
    const Json reply = co_await waiterAPI::dailybalanceInfo(frame);
    const OpeningBalance::DayCheck day = OpeningBalance::readCheck(reply);
    // Without a readable answer neither the dialog nor the next screen opens, since the day may or
    // may not have been opened.
    if (day == OpeningBalance::DayCheck::Unknown)
        co_return;
    if (day == OpeningBalance::DayCheck::NotOpened) {
        const auto added
            = velkoAlert::asText(co_await velkoAlert::openAlertDialog(frame, new OpeningBalanceDialog(false)));
        // Only a balance that was added lets the entry go on; a cancelled dialog ends it here.
        if (added != u"added"_qs)
            co_return;
    }
    const QString routeName = HomeDrawerModel::balanceRoute(kind, advance);
    // CashFlow serves several kinds and needs to know which: "cashout" routed there is passed
    // along, while other routes get an empty argument.
    if (Navigator *nav = scope.navigator())
        nav->pushNamed(routeName, routeName == u"CashFlow"_qs ? QVariant(kind) : QVariant());
}

QCoro::Task<bool> HomeDrawer::openPinDialog(QString title, QString entryPinKey)
{
    co_return co_await PinLoginDialog::askPin(
        m_host.frame, HomeDrawerModel::pinKey(entryPinKey), title, tr_("type_outlet_pin"));
}
