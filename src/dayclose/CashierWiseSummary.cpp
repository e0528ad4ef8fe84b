/*
 * Reads one cashier's figures from JSON, writes them back and picks the name to show. The figures
 * stay text from end to end, so nothing is rounded on the way; the pay-mode lists are read by
 * their own types.
 */
#include "dayclose/CashierWiseSummary.h"

std::optional<CashierWiseSummary> CashierWiseSummary::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CashierWiseSummary c;
    // form() has a fallback, so these fields are plain strings and absence shows as empty. The
    // names read with text() are optional and can still tell a missing value.
    c.userId = r.form("user_id", QString());
    c.userName = r.text("user_name");
    c.fullName = r.text("full_name");
    c.totalOrder = r.form("total_order", QString());
    c.totalSales = r.form("total_sales", QString());
    c.totalRefund = r.form("total_refund", QString());
    c.totalDue = r.form("total_due", QString());
    c.cashIn = r.form("cash_in", QString());
    c.cashOut = r.form("cash_out", QString());
    c.payModeSales = r.list<PayModeSale>("pay_mode_sales", PayModeSale::fromJson);
    c.payModeCashOut = r.list<PayModeCashOut>("pay_mode_cash_out", PayModeCashOut::fromJson);
    c.todaySales = r.form("today_sales", QString());
    return r.finish(std::move(c), QStringLiteral("cashier summary"), error);
}

Json CashierWiseSummary::toJson() const
{
    Json j = JsonText::object(12);
    j["user_id"] = JsonText::toStd(userId);
    j["user_name"] = JsonText::of(userName);
    j["full_name"] = JsonText::of(fullName);
    j["total_order"] = JsonText::toStd(totalOrder);
    j["total_sales"] = JsonText::toStd(totalSales);
    j["total_refund"] = JsonText::toStd(totalRefund);
    j["total_due"] = JsonText::toStd(totalDue);
    j["cash_in"] = JsonText::toStd(cashIn);
    j["cash_out"] = JsonText::toStd(cashOut);
    if (payModeSales)
        j["pay_mode_sales"] = JsonText::array(*payModeSales);
    if (payModeCashOut)
        j["pay_mode_cash_out"] = JsonText::array(*payModeCashOut);
    j["today_sales"] = JsonText::toStd(todaySales);
    return j;
}

QString CashierWiseSummary::title() const
{
    // With neither name in the reply the title is an empty string, so callers need no check for a
    // missing one.
    if (JsonText::filled(fullName))
        return *fullName;
    return userName.value_or(QString());
}
