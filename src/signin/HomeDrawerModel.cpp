#include "signin/HomeDrawerModel.h"

#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "history/ReorderLines.h"

namespace {
QString text(QLatin1StringView key)
{
    return KeyConst::retriveString(key);
}

HomeDrawerModel::ReorderCart &reorderCart()
{
    static HomeDrawerModel::ReorderCart cart;
    return cart;
}
} // namespace

void HomeDrawerModel::setReorderCart(ReorderCart cart)
{
    reorderCart() = std::move(cart);
}

bool HomeDrawerModel::receiveReorder(const QVariant &result)
{
    const std::optional<ReorderLines::Result> lines = ReorderLines::fromMap(result);
    if (!lines)
        return false;
    if (!reorderCart()) {
        AppConst::printLog(QVariant(QStringLiteral("re-order: no order screen takes the lines")));
        return false;
    }
    reorderCart()(lines->items, lines->ids);
    return true;
}

HomeDrawerModel::Settings HomeDrawerModel::getData()
{
    Settings s;
    s.business_id = text(SettingKey::BusinessId);
    s.cust_card_membership = text(SettingKey::CustomerCardMembership);
    s.wallet_status = text(SettingKey::WalletStatus);
    s.wallet_settings = text(SettingKey::WalletSettings);
    s.wallet_name = text(SettingKey::WalletName);
    s.type = text(SettingKey::BusinessType);
    s.checkfoc = KeyConst::retriveVal(SettingKey::CheckFoc);
    s.cash_drawer = text(SettingKey::CashDrawer);
    s.device_code = text(SettingKey::DeviceCode);
    s.allow_cashier_admin = text(SettingKey::AllowCashierAdmin);
    s.enddayRestriction = text(SettingKey::EndDayRestriction) != u"off"_qs;
    s.advance_bank_deposite = KeyConst::retriveVal(SettingKey::AdvanceBankDeposit);
    return s;
}

QList<HomeDrawerModel::Item> HomeDrawerModel::entries(const Settings &s, bool hasSync, bool hasLogout, bool dialogMode)
{
    const QString order = QStringLiteral("images/ui/order.png");
    QList<Item> list;
    auto add = [&list](Entry e, const QString &label, const QString &picture) { list.append({e, label, picture}); };
    add(Entry::CashIn, tr_("item_cash_in"), QStringLiteral("images/ui/income.png"));
    add(Entry::CashOut, tr_("item_cash_out"), QStringLiteral("images/ui/expense.png"));
    add(Entry::BankTransfer, tr_("item_bank_transfer"), QStringLiteral("images/ui/bank_deposite.png"));
    add(Entry::Orders, tr_("item_orders"), order);
    add(Entry::LocalOrders, tr_("item_local_orders"), order);
    if (s.type == BusinessType::SelfOrderDining || s.type == BusinessType::TableService)
        add(Entry::Kot, tr_("item_kot"), order);
    add(Entry::Stock, tr_("item_stock") + u' ' + tr_("online_cloud"), order);
    if (hasSync)
        add(Entry::Sync, tr_("item_sync"), QStringLiteral("images/ui/sync.png"));
    add(Entry::EndDay, tr_("item_end_day"), QStringLiteral("images/ui/end_day.png"));
    if (!s.enddayRestriction)
        add(Entry::DeviceSummary, tr_("item_device_summary"), QStringLiteral("images/ui/end_day.png"));
    if (s.device_code.isEmpty() && s.allow_cashier_admin == u"enable"_qs)
        add(Entry::Admin, tr_("item_admin"), QStringLiteral("images/ui/profile.png"));
    add(Entry::Settings, tr_("txt_settings"), QStringLiteral("images/ui/print.png"));
    if (!dialogMode)
        add(Entry::Queue, tr_("item_queue"), QStringLiteral("images/ui/queue.png"));
    add(Entry::Customer, tr_("item_customer"), QStringLiteral("images/ui/customer.png"));
    add(Entry::OnlineTransaction, tr_("item_online_transaction"), order);
    if (s.checkfoc)
        add(Entry::FocOrder, tr_("item_foc_order"), order);
    const bool membership = s.cust_card_membership == u"true"_qs;
    if (membership || (s.wallet_status == u"enable"_qs && s.wallet_settings == u"enable"_qs))
        add(Entry::Membership, membership ? tr_("item_add_new_membership_card") : s.wallet_name, QString());
    if (hasLogout)
        add(Entry::Logout, tr_("item_logout"), QStringLiteral("images/ui/logout.png"));
    return list;
}

HomeDrawerModel::CashStep HomeDrawerModel::cashStep(const QString &kind, const QString &cashDrawer)
{
    if (cashDrawer == u"on"_qs)
        return CashStep::BalanceCheck;
    if (kind == u"cashin"_qs || kind == u"cashout"_qs)
        return CashStep::Route;
    return CashStep::CashDrawerOff;
}

QString HomeDrawerModel::balanceRoute(const QString &kind, bool advanceBankDeposite)
{
    if (kind == u"endday"_qs)
        return QStringLiteral("EndDay");
    if (kind == u"bankdeposite"_qs)
        return advanceBankDeposite ? QStringLiteral("AdvanceBankDeposite") : QStringLiteral("BankDeposite");
    return QStringLiteral("CashFlow");
}

QString HomeDrawerModel::pinKey(const QString &entryPinKey)
{
    return KeyConst::retriveString(entryPinKey).isEmpty() ? QString(SettingKey::OutletPin) : entryPinKey;
}
