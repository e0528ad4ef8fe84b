/*
 * Builds the rows of one cashier's entry: seven fixed rows first, then one for each pay-mode sale,
 * then the pay-mode cash outs under their own heading.
 */
#include "dayclose/CashierSummaryLines.h"

#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"

QList<CashierSummaryLine> CashierSummaryLines::of(const CashierWiseSummary &cashier, const QString &currency)
{
    const auto money = [&currency](const QString &amount) { return currency + PrintFormat::setFormat(amount); };
    QList<CashierSummaryLine> lines {
        {tr_("total_orders"), cashier.totalOrder},
        {tr_("total_sales"), money(cashier.totalSales)},
        {tr_("todays_total_sales"), money(cashier.todaySales)},
        {tr_("refund_amt"), money(cashier.totalRefund)},
        {tr_("amount_due"), money(cashier.totalDue)},
        {tr_("txt_cash_in"), money(cashier.cashIn)},
        {tr_("txt_cash_out"), money(cashier.cashOut)},
    };
    // A list the reply left out is read as an empty one and adds no rows; a sale without a type
    // still gets a row, with an empty label.
    for (const PayModeSale &sale : cashier.payModeSales.value_or(QList<PayModeSale>()))
        lines.append({sale.type.value_or(QString()), money(sale.sales.value_or(QString()))});
    const QList<PayModeCashOut> cashOuts = cashier.payModeCashOut.value_or(QList<PayModeCashOut>());
    // The heading comes only with rows to follow: two cash outs add three lines, none add nothing.
    if (!cashOuts.isEmpty()) {
        lines.append({tr_("txt_cash_out"), QString(), true});
        for (const PayModeCashOut &out : cashOuts)
            lines.append({out.type.value_or(QString()), money(out.cashOut)});
    }
    return lines;
}
