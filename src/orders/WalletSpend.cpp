#include "orders/WalletSpend.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBPaymentType.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"

namespace {

// The wallet's pay mode, as checkout stores it.
const QString kWalletPayMode = QStringLiteral("-6");

} // namespace

QStringList WalletSpend::unsentOf(const QString &cardId)
{
    QStringList out;
    if (cardId.isEmpty())
        return out;
    // Few rows wait to be sent; their texts are read whole, the card's id sits in them.
    const QString counter = QStringLiteral("SELECT orderdata FROM %1 WHERE issend IS NOT ? AND instr(orderdata, ?) > 0")
                                .arg(QLatin1String(DBOrder::TABLE));
    for (const QVariantMap &row : CatalogSql::select(counter, {DBOrder::SEND_YES, cardId})) {
        const std::optional<Json> j = JsonText::parse(row.value(QStringLiteral("orderdata")).toString());
        if (!j || !j->is_object())
            continue;
        if (JsonText::get(*j, "pay_mode", QString(), true) != kWalletPayMode
            || JsonText::get(*j, "customer_membership_id", QString(), true) != cardId
            || JsonText::get(*j, "order_status", QString(), true) == u"4")
            continue;
        out << JsonText::get(*j, "grand_total", QString(), true);
    }
    const QString table = QStringLiteral("SELECT grand_total FROM %1 WHERE send_status IS NOT ? AND order_status = ? "
                                         "AND pay_mode = ? AND cardmembershipid = ?")
                              .arg(QLatin1String(DBOfflineOrder::TABLE));
    for (const QVariantMap &row :
        CatalogSql::select(table, {DBOrder::SEND_YES, DBOfflineOrder::STATUS_FINISHED, kWalletPayMode, cardId}))
        out << row.value(QStringLiteral("grand_total")).toString();
    return out;
}

QStringList WalletSpend::unsentFoodCourtOf(const QString &phone)
{
    QStringList out;
    if (phone.isEmpty())
        return out;
    QStringList modes;
    for (const PaymentMode &m : DBPaymentType::getPaymenttype())
        if (m.isFoodCourtWallet() && JsonText::filled(m.id))
            modes << *m.id;
    if (modes.isEmpty())
        return out;
    const QString counter = QStringLiteral("SELECT orderdata FROM %1 WHERE issend IS NOT ? AND instr(orderdata, ?) > 0")
                                .arg(QLatin1String(DBOrder::TABLE));
    for (const QVariantMap &row : CatalogSql::select(counter, {DBOrder::SEND_YES, phone})) {
        const std::optional<Json> j = JsonText::parse(row.value(QStringLiteral("orderdata")).toString());
        if (!j || !j->is_object())
            continue;
        if (!modes.contains(JsonText::get(*j, "pay_mode", QString(), true))
            || JsonText::get(*j, "cust_phone", QString(), true) != phone
            || JsonText::get(*j, "order_status", QString(), true) == u"4")
            continue;
        out << JsonText::get(*j, "grand_total", QString(), true);
    }
    const QString table = QStringLiteral("SELECT grand_total, pay_mode FROM %1 WHERE send_status IS NOT ? "
                                         "AND order_status = ? AND cust_phone = ?")
                              .arg(QLatin1String(DBOfflineOrder::TABLE));
    for (const QVariantMap &row :
        CatalogSql::select(table, {DBOrder::SEND_YES, DBOfflineOrder::STATUS_FINISHED, phone}))
        if (modes.contains(row.value(QStringLiteral("pay_mode")).toString()))
            out << row.value(QStringLiteral("grand_total")).toString();
    return out;
}
