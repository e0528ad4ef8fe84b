#include "orders/WalletSpend.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBPaymentType.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"

#include <functional>

namespace {

// The wallet's pay mode, as checkout stores it.
const QString kWalletPayMode = QStringLiteral("-6");

// The grand totals (as stored) of the orders not yet on the service that name `who` in their
// field `key` (the table orders' column `column`) and whose pay mode `paidBy` takes: counter
// orders, cancelled ones left out, and finished table orders.
QStringList unsentTotals(
    const QString &who, const char *key, const QString &column, const std::function<bool(const QString &)> &paidBy)
{
    QStringList out;
    if (who.isEmpty())
        return out;
    // Few rows wait to be sent; their texts are read whole, `who` sits in them.
    const QString counter = QStringLiteral("SELECT orderdata FROM %1 WHERE issend IS NOT ? AND instr(orderdata, ?) > 0")
                                .arg(QLatin1String(DBOrder::TABLE));
    for (const QVariantMap &row : CatalogSql::select(counter, {DBOrder::SEND_YES, who})) {
        const std::optional<Json> j = JsonText::parse(row.value(QStringLiteral("orderdata")).toString());
        if (!j || !j->is_object())
            continue;
        if (!paidBy(JsonText::get(*j, "pay_mode", QString(), true)) || JsonText::get(*j, key, QString(), true) != who
            || JsonText::get(*j, "order_status", QString(), true) == u"4")
            continue;
        out << JsonText::get(*j, "grand_total", QString(), true);
    }
    const QString table = QStringLiteral("SELECT grand_total, pay_mode FROM %1 WHERE send_status IS NOT ? "
                                         "AND order_status = ? AND %2 = ?")
                              .arg(QLatin1String(DBOfflineOrder::TABLE), column);
    for (const QVariantMap &row : CatalogSql::select(table, {DBOrder::SEND_YES, DBOfflineOrder::STATUS_FINISHED, who}))
        if (paidBy(row.value(QStringLiteral("pay_mode")).toString()))
            out << row.value(QStringLiteral("grand_total")).toString();
    return out;
}

} // namespace

QStringList WalletSpend::unsentOf(const QString &cardId)
{
    return unsentTotals(cardId, "customer_membership_id", QStringLiteral("cardmembershipid"),
        [](const QString &mode) { return mode == kWalletPayMode; });
}

QStringList WalletSpend::unsentFoodCourtOf(const QString &phone)
{
    if (phone.isEmpty())
        return {};
    QStringList modes;
    for (const PaymentMode &m : DBPaymentType::getPaymenttype())
        if (m.isFoodCourtWallet() && JsonText::filled(m.id))
            modes << *m.id;
    if (modes.isEmpty())
        return {};
    return unsentTotals(phone, "cust_phone", QStringLiteral("cust_phone"),
        [&modes](const QString &mode) { return modes.contains(mode); });
}
