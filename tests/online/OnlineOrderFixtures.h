#pragma once

#include "FakeBackOffice.h"
#include "core/Json.h"
#include "orders/Order_DetailPojo.h"

#include <QStringList>
#include <QTest>
#include <string>
#include <vector>

// Orders the service holds, as its order endpoints send them back, and what a post sent.
namespace OnlineOrderFixtures {

// Order 9204 of `orderType` in status "6": two lines of categories "4" and "15", paid 650.00.
inline Json orderJson(const QString &orderType, const QString &platformType = QStringLiteral("android"))
{
    const Json lines = Json::array({
        {{"orderdetailid", 70014}, {"cusineid", "4"}, {"dishid", 32}, {"dishname", "Farmhouse"}, {"quantity", "1"},
            {"priceperdish", "309.00"}, {"price", "309.00"}, {"status", "0"}, {"preflag", "false"}},
        {{"orderdetailid", 70015}, {"cusineid", "15"}, {"dishid", 141}, {"dishname", "Virgin Mojito"},
            {"quantity", "2"}, {"priceperdish", "160.00"}, {"price", "320.00"}, {"status", "0"}, {"preflag", "false"}},
    });
    return Json {{"order_details", lines}, {"order_id", 9204}, {"order_no", "CAFE-9204"}, {"token", "4"},
        {"display_token", "4"}, {"order_type", JsonText::toStd(orderType)},
        {"platform_type", JsonText::toStd(platformType)}, {"order_time", "2026-12-16 16:31:00"}, {"status", "6"},
        {"status_text", "Pending"}, {"payment_status", "paid"}, {"pay_mode", "3"}, {"grand_total", "650.00"},
        {"amount", "629.00"}, {"cust_name", "Meera Joshi"}, {"cust_phone", "9820000008"}};
}

inline Order_DetailPojo order(const QString &orderType, const QString &platformType = QStringLiteral("android"))
{
    QString why;
    const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(orderJson(orderType, platformType), &why);
    if (!o)
        qFatal("fixture order does not read: %s", qPrintable(why));
    return *o;
}

// The fields of a request as "key=value", in the order sent.
inline QStringList sentFields(const FakeBackOffice::Request &request)
{
    QStringList out;
    for (const auto &[key, value] : request.fields)
        out << QString::fromStdString(key + "=" + value);
    return out;
}

// Answers `endpoint` by its `page_no` field: page n is pages[n - 1]; any other page, or a page_no
// that is not a number, is an empty list. The pages are copied: a later call replaces them.
inline void servePages(FakeBackOffice &bo, const std::string &endpoint, std::vector<Json> pages)
{
    bo.setHandler(endpoint, [pages = std::move(pages)](const FakeBackOffice::Request &r) {
        bool ok = false;
        const int n = r.qfield("page_no").toInt(&ok);
        if (!ok || n < 1 || size_t(n) > pages.size())
            return FakeBackOffice::Reply::json(Json::array());
        return FakeBackOffice::Reply::json(pages[size_t(n - 1)]);
    });
}

} // namespace OnlineOrderFixtures
