#include "BackOfficeFixture.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/ServiceBounds.h"
#include "customers/CustomerCacheSync.h"
#include "customers/DBCustomer.h"
#include "orders/CustomerPojo.h"

using Reply = FakeBackOffice::Reply;

// The card holders' download keeps no more customers than any outlet has: past the ceiling it is
// refused, the cached customers stay as they were and no further page is asked.
class TestCustomerCacheBounds : public QObject, private BackOfficeFixture
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(start()); }
    void cleanup() { reset(); }

    void moreCustomersThanAnyOutletAreRefused()
    {
        const std::optional<CustomerPojo> kept
            = CustomerPojo::fromJson({{"id", 1}, {"cust_name", "Meera"}, {"cust_phone", "9820000008"}});
        QVERIFY(kept && DBCustomer::addCust(*kept) >= 0);
        bo->setHandler("customer_list_card_wise", [](const FakeBackOffice::Request &r) {
            if (r.field("page_no") != "1")
                return Reply::json(Json::array());
            return Reply::json(Json(size_t(ServiceBounds::CUSTOMERS + 1), Json(0)));
        });
        CustomerCacheSync sync;
        QCOMPARE(runTask(sync.run()), CustomerCacheSync::Ending::Failed);
        QCOMPARE(bo->count("customer_list_card_wise"), 1);
        QCOMPARE(DBCustomer::getCustCount(), 1);
    }
};

TAVIKORN_TEST_MAIN(TestCustomerCacheBounds)
#include "tst_customercachebounds.moc"
