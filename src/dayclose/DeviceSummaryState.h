#pragma once

#include "core/Json.h"
#include "orders/PayModeSale.h"
#include "orders/RItemSalePojo.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <optional>

// The sales this terminal recorded in its own tables over a time window: the orders counted,
// the amount per payment mode and in all, and the quantity and amount per dish. Nothing is
// asked of the service.
class DeviceSummaryState
{
public:
    // The type ids of the two totals beside the payment modes' codes.
    static inline const QString totalSalesId = QStringLiteral("Total Sales");
    static inline const QString totalAmountId = QStringLiteral("Total Sales Amuont");

    // Today from 00:00:00 to 23:59:59 by the terminal's clock; the outlet ids are read here.
    DeviceSummaryState();

    const QDateTime &start() const { return m_start; }
    const QDateTime &end() const { return m_end; }
    // A start after the end moves the end to it; nothing is loaded until load().
    void setStart(const QDateTime &start);
    void setEnd(const QDateTime &end);
    // The window's bounds as the queries take them; both included, seconds not used.
    QString lowerBound() const;
    QString upperBound() const;

    // The pickers' limits: the start from 1 January 2018, the end from the start's date, both up
    // to today's next full hour.
    QDate firstPickable(bool forStart) const;
    static QDateTime lastPickable();
    // A bound after its pickers: the picked date at the picked time, or at the bound's own hour
    // and minute when no time was picked; seconds 0.
    static QDateTime picked(const QDateTime &bound, QDate date, std::optional<QTime> time);

    // Both lists rebuilt for the window: "Total Sales" first, the modes as first met, counter
    // orders before table orders, "Total Sales Amuont" last. "Total Sales" counts this outlet's
    // orders that were not cancelled (table orders: paid or completed); one of them whose figures
    // cannot be read counts there and adds nothing else.
    void load();
    // Merges one payment mode's sales by type id; a new entry without a name takes the mode's.
    void checkParam(PayModeSale entry);
    // Merges one dish's sales by dish id; a new one takes the catalogue's name.
    void checkItem(RItemSalePojo item);

    const QList<PayModeSale> &payModes() const { return m_payModes; }
    const QList<RItemSalePojo> &items() const { return m_items; }
    // The print map: {"sales": the pay-mode list, "itemSales": the item list}.
    Json printData() const;

private:
    struct OrderTake;
    // The order's amount and its modes: the first part payment of a part-paid order, the split
    // shares of a split one; false (the reason in *why) when a figure is no number.
    static bool paidBy(
        QString mode, QString name, Json amount, const Json &parts, const Json &splits, OrderTake &take, QString *why);
    static std::optional<OrderTake> counterTake(const Json &order, QString *why);
    static std::optional<OrderTake> tableTake(const QVariantMap &row, QString *why);
    void addTake(const OrderTake &take);

    QDateTime m_start;
    QDateTime m_end;
    QString m_restId;
    QString m_restUniqId;
    QList<PayModeSale> m_payModes;
    QList<RItemSalePojo> m_items;
    // Where each type id and dish id sits in its list: a busy day's lines are not searched one by one.
    QHash<QString, qsizetype> m_typeAt;
    QHash<QString, qsizetype> m_dishAt;
    double m_total = 0;
};
