/*
 * Collects the pages of customers in memory and touches the local cache only once the empty last
 * page has come. Each early return therefore comes before the one write, and message() turns the
 * ending into the text to show.
 */
#include "customers/CustomerCacheSync.h"

#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/ServiceBounds.h"
#include "core/api_service.h"
#include "customers/DBCustomer.h"
#include "loyalty/walletAPI.h"
#include "orders/CustomerPojo.h"

QCoro::Task<CustomerCacheSync::Ending> CustomerCacheSync::run()
{
    QList<CustomerPojo> customers;
    for (int page = 1;; ++page) {
        const Json reply = co_await walletAPI::getCustomers(page);
        // Checked after every wait, the last page included. No wait follows before the write, so a
        // cancel cannot fall between the two.
        if (m_cancelled)
            co_return Ending::Cancelled;
        if (!reply.is_array()) {
            AppConst::printLogString(
                QStringLiteral("customer download ended at page %1: ").arg(page) + JsonText::dump(reply).left(200));
            co_return api_service::isNoNetwork(reply) ? Ending::NoNetwork : Ending::Failed;
        }
        // An empty first page ends the loop as well, and the cache is then replaced by an empty
        // list.
        if (reply.empty())
            break;
        // A service that never sends its empty last page must not fill the memory.
        if (!ServiceBounds::fits(
                customers.size() + qsizetype(reply.size()), ServiceBounds::CUSTOMERS, u"customers", nullptr))
            co_return Ending::Failed;
        // A record that is out of bounds or does not parse is logged and skipped; the rest of its
        // page is still kept.
        for (Json e : reply) {
            QString why;
            if (!ServiceBounds::boundRecord(e, u"customer", &why))
                AppConst::printLogString(QStringLiteral("customer of page %1 left out: ").arg(page) + why);
            else if (std::optional<CustomerPojo> c = CustomerPojo::fromJson(e, &why))
                customers.append(std::move(*c));
            else
                AppConst::printLogString(QStringLiteral("customer of page %1 left out: ").arg(page) + why);
        }
    }
    if (!DBCustomer::replaceAllCust(customers))
        co_return Ending::Failed;
    AppConst::printLogString(QStringLiteral("----Get customer:") + QString::number(DBCustomer::getCustCount()));
    co_return Ending::Stored;
}

QString CustomerCacheSync::message(Ending ending)
{
    switch (ending) {
    case Ending::NoNetwork:
        return KeyConst::noNetMsg();
    case Ending::Failed:
        return KeyConst::apiCatchErrorMsg();
    case Ending::Stored:
    case Ending::Cancelled:
        break;
    }
    return QString();
}
