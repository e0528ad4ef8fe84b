#include "OnlineOrderFixtures.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBPaymentType.h"
#include "checkout/DeliveryPaymentDialogState.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "online/DeliveryDetailScreenState.h"
#include "online/DeliveryOrderHelper.h"

#include <memory>

using Reply = FakeBackOffice::Reply;
namespace Fx = OnlineOrderFixtures;

Q_DECLARE_METATYPE(FakeBackOffice::Reply)

namespace {

const QString kTerminalMode = QStringLiteral("8");
const QString kTransaction = QStringLiteral(R"({"token":"N-5"})");
// What the status post carries of it.
const QString kTransactionNumber = QStringLiteral("N-5");

// Order 9204 of the outlet's own delivery, dispatched and not paid.
Json unpaidDelivery()
{
    Json j = Fx::orderJson(QStringLiteral("delivery"));
    j["status"] = "5";
    j["payment_status"] = "unpaid";
    return j;
}

Order_DetailPojo readOrder(const Json &j)
{
    const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(j);
    if (!o)
        qFatal("fixture order does not read");
    return *o;
}

} // namespace

// A payment taken at the door on the card terminal stays with the order until the status post that
// carries it is taken: a failed post never leads to a second charge.
class TestDoorPayment : public QObject, ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<PlaceOrderProvider> provider;
    int pagesOpened = 0;

    std::unique_ptr<DeliveryOrderHelper> helperFor(const Order_DetailPojo &order)
    {
        DeliveryOrderHelper::Host host;
        host.context = screen.get();
        host.provider = provider.get();
        return std::make_unique<DeliveryOrderHelper>(DeliveryOrderHelper::DETAIL, order, std::move(host));
    }
    // The real payment page's state, paying by the card terminal whose payment the customer confirms.
    void payOnTheTerminal()
    {
        DeliveryOrderHelper::setPaymentPage([this](QObject *context, const PlaceOrderProvider *p,
                                                Order_DetailPojo order,
                                                double remaining) -> QCoro::Task<std::optional<Json>> {
            ++pagesOpened;
            DeliveryPaymentDialogState s(std::move(order), remaining, p, context);
            s.getInfo();
            s.dialogs.payment.showStatus = [](OnlineTransInput) -> QCoro::Task<std::optional<QString>> {
                co_return kTransaction;
            };
            for (const PaymentMode &m : s.paymentModes)
                if (m.id == kTerminalMode)
                    s.choosePaymentMode(m);
            std::optional<Json> result;
            QObject::connect(&s, &DeliveryPaymentDialogState::settled, [&result](const Json &r) { result = r; });
            co_await s.done();
            co_return result;
        });
    }

    // The unpaid order's detail opened, the service's copy of it at `status`.
    std::unique_ptr<DeliveryDetailScreenState> detailFetchedAt(const QString &status)
    {
        Json fetched = unpaidDelivery();
        fetched["status"] = JsonText::toStd(status);
        bo->setReply("get_delivery_order_details", Reply::json(fetched));
        DeliveryDetailArgs args;
        args.order = readOrder(unpaidDelivery());
        auto detail = std::make_unique<DeliveryDetailScreenState>(args, provider.get(), screen.get(), false);
        detail->getInfo();
        return detail;
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen, {"backoffice/request_timeout_ms=2000"}));
        const QVariantMap mode {{u"payment_type_id"_qs, kTerminalMode}, {u"type"_qs, u"Card on NMI terminal"_qs},
            {u"is_rounding"_qs, u"off"_qs}, {u"charge_per"_qs, u"0"_qs}, {u"foodcout_wallet"_qs, u"no"_qs}};
        QVERIFY(CatalogSql::insert(DBPaymentType::TABLE, mode) > 0);
        QVERIFY(KeyConst::saveString(SettingKey::NmiPayMode, kTerminalMode));
        bo->setReply("nmi_initiate_transaction", Reply::json({{"success", "1"}, {"transactionId", "N-5"}}));
        bo->setReply("delivery_update_status", Reply::json({{"success", 1}, {"message", "Updated"}}));
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
        pagesOpened = 0;
        payOnTheTerminal();
        DeliveryOrderHelper::setPorts({});
    }
    void cleanup()
    {
        DeliveryOrderHelper::setPaymentPage({});
        provider.reset();
        tearDown();
    }

    void failedPostKeepsThePayment_data()
    {
        QTest::addColumn<Reply>("failure");
        QTest::newRow("refused") << Reply::json({{"success", 0}, {"message", "Try again"}});
        QTest::newRow("server error") << Reply::json({{"message", "Internal error"}}, 500);
        QTest::newRow("line dropped") << Reply::dropped();
    }
    // The status post fails once: the transaction is kept (also for a helper made afresh, as after
    // a restart), and the next tap sends it again without opening the payment.
    void failedPostKeepsThePayment()
    {
        QFETCH(Reply, failure);
        bo->enqueue("delivery_update_status", failure);
        const Order_DetailPojo order = readOrder(unpaidDelivery());
        runTask(helperFor(order)->btnClick(u"delivered"_qs));
        QCOMPARE(bo->count("nmi_initiate_transaction"), 1);
        QCOMPARE(bo->count("delivery_update_status"), 1);
        QVERIFY(DeliveryOrderHelper::paymentWaiting(order));

        runTask(helperFor(order)->btnClick(u"delivered"_qs));
        QCOMPARE(pagesOpened, 1);
        QCOMPARE(bo->count("nmi_initiate_transaction"), 1);
        QCOMPARE(bo->count("delivery_update_status"), 2);
        const auto resent = bo->last("delivery_update_status");
        QVERIFY(resent);
        QCOMPARE(resent->qfield("status"), u"3"_qs);
        QCOMPARE(resent->qfield("txn_id"), kTransactionNumber);
        QCOMPARE(resent->qfield("pay_mode"), kTerminalMode);
        QVERIFY(!DeliveryOrderHelper::paymentWaiting(order));
        QVERIFY(!DeliveryOrderHelper::heldPayment(u"9204"_qs));
    }

    // A post the service took keeps nothing: the next order's payment opens as usual.
    void takenPostKeepsNothing()
    {
        const Order_DetailPojo order = readOrder(unpaidDelivery());
        runTask(helperFor(order)->btnClick(u"delivered"_qs));
        QCOMPARE(bo->count("delivery_update_status"), 1);
        QVERIFY(!DeliveryOrderHelper::heldPayment(u"9204"_qs));
    }

    // While a payment waits, the order's detail says so; a completed order shows no such line.
    void detailSaysAPaymentWaits_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("shown");
        QTest::newRow("still dispatched") << "5" << true;
        QTest::newRow("completed meanwhile") << "3" << false;
    }
    void detailSaysAPaymentWaits()
    {
        QFETCH(QString, status);
        QFETCH(bool, shown);
        bo->enqueue("delivery_update_status", Reply::json({{"success", 0}}));
        runTask(helperFor(readOrder(unpaidDelivery()))->btnClick(u"delivered"_qs));
        const auto detail = detailFetchedAt(status);
        QTRY_VERIFY(detail->body() == DeliveryDetailScreenState::Body::Order);
        const QString waiting = tr_("door_payment_waiting");
        QVERIFY(!waiting.isEmpty());
        const DeliveryDetailRows::Line note {DeliveryDetailRows::Line::Kind::Note, waiting};
        QCOMPARE(detail->rows().customer.contains(note), shown);
    }

    // The post's reply was lost but the service completed the order (or it was settled elsewhere):
    // the detail's fetched copy shows it settled and the kept payment, with no post left to wait
    // for, is dropped; an order still out keeps it.
    void aPaymentTheServiceSettledIsDropped_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("kept");
        QTest::newRow("completed") << "3" << false;
        QTest::newRow("cancelled") << "4" << false;
        QTest::newRow("still dispatched") << "5" << true;
    }
    void aPaymentTheServiceSettledIsDropped()
    {
        QFETCH(QString, status);
        QFETCH(bool, kept);
        bo->enqueue("delivery_update_status", Reply::dropped());
        runTask(helperFor(readOrder(unpaidDelivery()))->btnClick(u"delivered"_qs));
        QVERIFY(DeliveryOrderHelper::heldPayment(u"9204"_qs));
        const auto detail = detailFetchedAt(status);
        QTRY_VERIFY(detail->body() == DeliveryDetailScreenState::Body::Order);
        QCOMPARE(DeliveryOrderHelper::heldPayment(u"9204"_qs).has_value(), kept);
    }
};

TAVIKORN_TEST_MAIN(TestDoorPayment)
#include "tst_doorpayment.moc"
