#include "DemoWorld.h"
#include "TestMain.h"
#include "core/SettingKeys.h"
#include "online/DeliveryOrderHelper.h"
#include "online/OnlineItemScreenState.h"
#include "online/OnlineMenuScreenState.h"
#include "orders/orderAPI.h"

#include <QMap>
#include <memory>
#include <optional>

using Tab = OnlineItemScreenState::Tab;

// The online availability and prices against the demo back-office: its lists load on both
// branches, its changes are taken, and its one refusal per family names why.
class TestDemoOnline : public QObject
{
    Q_OBJECT
    std::unique_ptr<DemoWorld> d;

    std::unique_ptr<OnlineItemScreenState> loaded(bool aggregator)
    {
        KeyConst::saveVal(SettingKey::WeraFoodOrder, aggregator);
        auto state = std::make_unique<OnlineItemScreenState>();
        state->open();
        [&] { QTRY_VERIFY(state->reply(Tab::Variation).filled()); }();
        return state;
    }

private slots:
    void init()
    {
        d = std::make_unique<DemoWorld>();
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        KeyConst::saveString(SettingKey::WeraFoodMerchantId, u"WF-4"_qs);
    }
    void cleanup() { d.reset(); }

    void listsLoad_data()
    {
        QTest::addColumn<bool>("aggregator");
        QTest::newRow("plain") << false;
        QTest::newRow("aggregator") << true;
    }
    void listsLoad()
    {
        QFETCH(bool, aggregator);
        auto state = loaded(aggregator);
        QCOMPARE(state->categories().rowCount(), 12);
        QCOMPARE(state->platforms().size(), size_t(3));
        QVERIFY(state->variations().rowCount() >= 10);
        for (Tab tab : {Tab::Platform, Tab::Item, Tab::Variation})
            QCOMPARE(state->reply(tab).body(), OnlineListReply::Body::List);
    }

    void theLockedItemIsRefusedOnBothBranches_data() { listsLoad_data(); }
    void theLockedItemIsRefusedOnBothBranches()
    {
        QFETCH(bool, aggregator);
        auto state = loaded(aggregator);
        OnlineCategoryModel &m = state->categories();
        const QModelIndex locked = m.index(0, 0, m.index(0, 0));
        const QModelIndex other = m.index(1, 0, m.index(0, 0));
        const bool lockedOn = locked.data(OnlineCategoryModel::OnRole).toBool();
        const bool otherOn = other.data(OnlineCategoryModel::OnRole).toBool();
        runTask(state->switchItem(0, 0));
        runTask(state->switchItem(0, 1));
        QCOMPARE(locked.data(OnlineCategoryModel::OnRole).toBool(), lockedOn);
        QCOMPARE(other.data(OnlineCategoryModel::OnRole).toBool(), !otherOn);
        runTask(state->switchVariation(0));
        // "Regular" was active: the demo takes the switch.
        QVERIFY(!state->variations().index(0).data(OnlineVariationModel::OnRole).toBool());
        QCOMPARE(d->ui.progressDepth, 0);
    }

    // The current online orders cover every cell of the status buttons' workflow.
    void currentOrdersOfferEveryWorkflowCell()
    {
        QMap<QString, QStringList> offered;
        for (int page = 1;; ++page) {
            const Json reply = runTask(orderAPI::OrderList(u"0"_qs, QString::number(page)));
            QVERIFY(reply.is_array());
            if (reply.empty())
                break;
            for (const Json &row : reply) {
                const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(row);
                QVERIFY(o);
                QStringList keys;
                for (const OrderStatusButton &b : DeliveryOrderHelper(DeliveryOrderHelper::LIST, *o, {}).statusBtn())
                    keys << b.key;
                offered[o->order_id.value_or(QString())] = keys;
            }
        }
        const QStringList acceptCancel {"accept_order", "cancel_order"};
        const QMap<QString, QStringList> expected {{"9201", {"dispatch"}}, {"9202", {}},
            {"9203", {"delivered", "cancel_order"}}, {"9204", {"ready"}}, {"9205", acceptCancel},
            {"9208", acceptCancel}, {"9209", {"dispatch"}}, {"9210", {"delivered"}}, {"9211", acceptCancel},
            {"9212", {"ready", "cancel_order"}}, {"9213", acceptCancel}, {"9214", {"dispatch"}},
            {"9215", {"delivered", "cancel_order"}}, {"9216", {"delivered"}}, {"9217", {"dispatch"}},
            {"9219", {"ready"}}, {"9220", acceptCancel}};
        QCOMPARE(offered, expected);
    }

    // A customer-app order that arrives heads the current list and counts as pending until it is
    // accepted.
    void anArrivedOrderCountsUntilAccepted()
    {
        const auto pending = [] { return runTask(orderAPI::getOnlineCnt()).value("pending_order_count", -1); };
        QCOMPARE(pending(), 0);
        const std::string number = d->demo.addCustomerAppOrder();
        QCOMPARE(pending(), 1);
        const Json first = runTask(orderAPI::OrderList(u"0"_qs, u"1"_qs)).at(0);
        QCOMPARE(first.value("order_no", std::string()), number);
        QCOMPARE(first.value("order_type", std::string()), "customer_app");
        QCOMPARE(first.value("status", std::string()), "6");
        const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(
            runTask(orderAPI::orderDeliveryDetail(QString::fromStdString(first.value("order_id", std::string())))));
        QVERIFY(o && o->order_details && !o->order_details->isEmpty());
        const api_service::Form noFields;
        const Json accepted = runTask(orderAPI::changeStatusCustApp(*o->order_id, u"1"_qs, noFields, nullptr));
        QCOMPARE(accepted.value("success", 0), 1);
        QCOMPARE(pending(), 0);
    }

    // Delivered on the order paid in two parts opens the payment with what it still owes.
    void partPaidDemoOrderOwesTheRest()
    {
        const std::optional<Order_DetailPojo> o
            = Order_DetailPojo::fromJson(runTask(orderAPI::orderDeliveryDetail(u"9215"_qs)));
        QVERIFY(o);
        std::optional<double> due;
        DeliveryOrderHelper::setPaymentPage([&due](QObject *, const PlaceOrderProvider *, Order_DetailPojo,
                                                double remaining) -> QCoro::Task<std::optional<Json>> {
            due = remaining;
            co_return std::nullopt;
        });
        runTask(DeliveryOrderHelper(DeliveryOrderHelper::DETAIL, *o, {}).btnClick(u"delivered"_qs));
        QCOMPARE(due, 300.0);
    }

    // A delivery time set on an order of the outlet's app comes back with its detail.
    void aDeliveryTimeSetIsKept()
    {
        const Json before = runTask(orderAPI::orderDeliveryDetail(u"9209"_qs));
        QCOMPARE(JsonText::get(before, "delivery_pickup_datetime", QString()), QString());
        const Json taken = runTask(orderAPI::updateDeliveryTm(u"9209"_qs, u"2026-12-16 20:15:00"_qs, nullptr));
        QCOMPARE(JsonText::get(taken, "success"), u"1"_qs);
        const Json after = runTask(orderAPI::orderDeliveryDetail(u"9209"_qs));
        QCOMPARE(JsonText::get(after, "delivery_pickup_datetime"), u"2026-12-16 20:15:00"_qs);
        QCOMPARE(JsonText::get(after, "status"), JsonText::get(before, "status"));
    }

    void aPriceChangeIsTaken()
    {
        OnlineMenuScreenState state;
        state.setAskPrice([](QString, QString) -> QCoro::Task<std::optional<QString>> { co_return u"99."_qs; });
        state.open();
        QTRY_VERIFY(state.reply(OnlineMenuScreenState::Tab::Variation).filled());
        runTask(state.editItem(0, 0));
        QCOMPARE(d->ui.messages, QStringList {u"Online price updated"_qs});
        QTRY_COMPARE(state.reply(OnlineMenuScreenState::Tab::Item).body(), OnlineListReply::Body::List);
    }
};

TAVIKORN_TEST_MAIN(TestDemoOnline)
#include "tst_demoonline.moc"
