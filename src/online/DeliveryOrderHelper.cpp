#include "online/DeliveryOrderHelper.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "kitchen/KitchenHelper.h"
#include "lan/WaiterService.h"
#include "online/weraFoodAPI.h"
#include "orders/GenerateToken.h"
#include "orders/orderAPI.h"

#include <QDebug>

namespace {

DeliveryOrderPorts &deliveryPorts()
{
    static DeliveryOrderPorts ports;
    return ports;
}

DeliveryPaymentPage &deliveryPaymentPage()
{
    static DeliveryPaymentPage page;
    return page;
}

OnlineOrderListHooks &onlineList()
{
    static OnlineOrderListHooks hooks;
    return hooks;
}

void putGiven(api_service::Form &body, const QString &key, const OptText &value)
{
    if (value)
        body.append({key, *value});
}

const QString *fieldOf(const api_service::Form &body, const QString &key)
{
    for (const auto &field : body)
        if (field.first == key)
            return &field.second;
    return nullptr;
}

// Outlets of these business types print no kitchen tickets.
bool printsNoKitchenTickets(const QString &businessType)
{
    return businessType == u"2" || businessType == u"4";
}

} // namespace

struct DeliveryOrderHelper::Data {
    QString source;
    Order_DetailPojo order;
    QPointer<QObject> context;
    const PlaceOrderProvider *provider = nullptr;
    QPointer<WaiterService> server;
    std::function<void()> refresh;
    Action kitchenPrint;
    Action print;
    bool aggregator = false;
    bool rtl = false;
    QString prepMinutes;

    QString orderType() const { return order.order_type.value_or(QString()); }
    bool isKiosk() const { return order.platform_type.value_or(QString()).startsWith(u"kiosk"); }
    QString businessType() const { return provider ? provider->type() : QString(); }
};

DeliveryOrderHelper::DeliveryOrderHelper(QString source, Order_DetailPojo order, Host host)
    : m_d(std::make_shared<Data>())
{
    m_d->source = std::move(source);
    const OptText type = order.order_type;
    m_d->aggregator = type == URBAN_PIPER || type == WERAFOOD;
    m_d->order = std::move(order);
    m_d->context = host.context;
    m_d->provider = host.provider;
    m_d->server = host.server;
    m_d->refresh = std::move(host.refresh);
    m_d->kitchenPrint = std::move(host.kitchenPrint);
    m_d->print = std::move(host.print);
    m_d->rtl = host.rtl;
}

const QString &DeliveryOrderHelper::source() const
{
    return m_d->source;
}

const Order_DetailPojo &DeliveryOrderHelper::order() const
{
    return m_d->order;
}

bool DeliveryOrderHelper::isAggregator() const
{
    return m_d->aggregator;
}

bool DeliveryOrderHelper::isRtl() const
{
    return m_d->rtl;
}

const QString &DeliveryOrderHelper::preparationMinutes() const
{
    return m_d->prepMinutes;
}

void DeliveryOrderHelper::setPreparationMinutes(const QString &minutes)
{
    m_d->prepMinutes = minutes;
}

void DeliveryOrderHelper::setPorts(DeliveryOrderPorts ports)
{
    deliveryPorts() = std::move(ports);
}

void DeliveryOrderHelper::setPaymentPage(DeliveryPaymentPage page)
{
    deliveryPaymentPage() = std::move(page);
}

const DeliveryPaymentPage &DeliveryOrderHelper::paymentPage()
{
    return deliveryPaymentPage();
}

void DeliveryOrderHelper::setOnlineOrderList(OnlineOrderListHooks list)
{
    onlineList() = std::move(list);
}

QCoro::Task<void> DeliveryOrderHelper::btnClick(QString key)
{
    return ownAction(m_d, std::move(key));
}

QCoro::Task<void> DeliveryOrderHelper::updateOrderStatus(QString status, Status args)
{
    return post(m_d, std::move(status), std::move(args));
}

void DeliveryOrderHelper::sendToKDS(const QString &json) const
{
    toKitchen(*m_d, json);
}

SendOrderPojo DeliveryOrderHelper::recordOf(const Order_DetailPojo &order)
{
    SendOrderPojo record;
    record.fromOrderJson(order);
    return record;
}

QCoro::Task<void> DeliveryOrderHelper::ownAction(std::shared_ptr<Data> d, QString key)
{
    const DeliveryOrderPorts ports = deliveryPorts();
    if (key == u"print") {
        if (ports.printBill && d->provider)
            co_await ports.printBill(d->context.data(), *d->provider, recordOf(d->order));
    } else if (key == u"kitchen_print") {
        // The first line's category leads, empty or not; later lines add theirs when they have one.
        QString categories;
        const QList<OrderDetailPojo> lines = d->order.order_details.value_or(QList<OrderDetailPojo>());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString id = lines.at(i).cusineid.value_or(QString());
            if (i == 0)
                categories = id;
            else if (!id.isEmpty())
                categories += u',' + id;
        }
        if (ports.printKitchen)
            co_await ports.printKitchen(d->context.data(), recordOf(d->order), categories);
    }
}

QCoro::Task<void> DeliveryOrderHelper::runAction(std::shared_ptr<Data> d, QString key)
{
    const Action action = key == u"print" ? d->print : d->kitchenPrint;
    if (action)
        co_await action(key);
    else
        co_await ownAction(std::move(d), std::move(key));
}

void DeliveryOrderHelper::toKitchen(const Data &d, const QString &json)
{
    const QString type = d.businessType();
    if (type != BusinessType::SelfOrderDining && type != BusinessType::TableService)
        return;
    KitchenHelper(d.server.data()).addToDb(json, d.orderType());
}

api_service::Form DeliveryOrderHelper::bodyOf(Data &d, const QString &status, Status &a)
{
    api_service::Form body;
    putGiven(body, u"driver_id"_qs, a.driverId);
    putGiven(body, u"txn_id"_qs, a.txnId);
    putGiven(body, u"cash"_qs, a.cash);
    putGiven(body, u"return_cash"_qs, a.retCash);
    putGiven(body, u"pay_mode"_qs, a.payMode);
    putGiven(body, u"rounding_json"_qs, a.rJSON);
    putGiven(body, u"grand_total"_qs, a.grand);
    const QString type = d.orderType();
    if (type != CUSTOMER_APP && !d.aggregator) {
        putGiven(body, u"part_payment_amt"_qs, a.partPayAmt);
        putGiven(body, u"part_pay_last_updated_at"_qs, a.partTm);
        putGiven(body, u"customer_membership_id"_qs, a.memberId);
        return body;
    }
    // A kiosk gave its order its numbers and keeps them.
    if (status == u"1" && d.isKiosk()) {
        a.orderNo = d.order.order_no;
        a.tok = d.order.token;
    }
    putGiven(body, u"order_no"_qs, a.orderNo);
    putGiven(body, u"token"_qs, a.tok);
    putGiven(body, u"payment_status"_qs, a.paymentStatus);
    if (type == WERAFOOD) {
        if (a.driver) {
            body.append({u"rider_name"_qs, a.driver->userName});
            body.append({u"rider_number"_qs, QString()});
        }
        putGiven(body, u"preparation_time"_qs, a.preparationTm);
        return body;
    }
    const OnlineOrderListHooks list = onlineList();
    if (list.prepTime && d.order.order_id) {
        const OptText kept = list.prepTime(*d.order.order_id);
        if (kept)
            d.prepMinutes = *kept;
    }
    if (!d.prepMinutes.isEmpty())
        body.append({u"prep_time_mins"_qs, d.prepMinutes});
    return body;
}

QCoro::Task<void> DeliveryOrderHelper::post(std::shared_ptr<Data> d, QString status, Status args)
{
    const api_service::Form body = bodyOf(*d, status, args);
    const QString *postedNo = fieldOf(body, u"order_no"_qs);
    // A number the terminal made is used up before it leaves, so it is never given out again.
    if (postedNo && !d->isKiosk() && !GenerateToken::useUp(*postedNo)) {
        qWarning("online order %s: its new number was not stored; the status is not sent",
            qPrintable(d->order.order_id.value_or(QString())));
        ApiResponse::showMsg(tr_("order_not_stored"));
        co_return;
    }
    const QString orderId = d->order.order_id.value_or(QString());
    QObject *ctx = d->context.data();
    const QString type = d->orderType();
    Json reply;
    if (type == WERAFOOD)
        reply = co_await weraFoodAPI::changeStatusOrderApp(orderId, status, body, ctx);
    else if (type == CUSTOMER_APP || d->aggregator)
        reply = co_await orderAPI::changeStatusCustApp(orderId, status, body, ctx);
    else
        reply = co_await orderAPI::updateStatus(orderId, status, body, ctx);
    if (!orderAPI::succeeded(reply))
        co_return;

    applyTaken(*d, status, body, args);
    if (d->refresh)
        d->refresh();
    if (status == u"1") {
        if (printsNoKitchenTickets(d->businessType())) {
            runAction(d, u"print"_qs);
        } else {
            co_await runAction(d, u"print"_qs);
            runAction(d, u"kitchen_print"_qs);
        }
        SendOrderPojo record = recordOf(d->order);
        record.userId = KeyConst::retriveString(SettingKey::WaiterId);
        record.userName = KeyConst::retriveString(SettingKey::UserName);
        toKitchen(*d, JsonText::dump(record.toJson()));
    }
    const OnlineOrderListHooks list = onlineList();
    if (d->source == DETAIL && list.refreshBesideDetail)
        list.refreshBesideDetail();
}

void DeliveryOrderHelper::applyTaken(Data &d, const QString &status, const api_service::Form &body, const Status &a)
{
    Order_DetailPojo &o = d.order;
    o.status = status;
    // The numbers the service now holds are the order's: its bill, kitchen display and the next
    // numbers made here follow them. A kiosk's stay its own.
    if (!d.isKiosk()) {
        if (const QString *no = fieldOf(body, u"order_no"_qs)) {
            o.order_no = *no;
            if (!KeyConst::saveString(SettingKey::OrderToken, *no))
                qWarning("online order: the accepted number was not stored as the last one");
        }
        if (const QString *token = fieldOf(body, u"token"_qs))
            o.token = *token;
    }
    if (status == u"3") {
        o.payment_status = QStringLiteral("paid");
        const Json finish {{"action", "finishOrder"}, {"orderid", JsonText::toStd(o.order_id.value_or(QString()))},
            {"order_no", JsonText::toStd(o.order_no.value_or(QString()))}};
        toKitchen(d, JsonText::dump(finish));
        const DeliveryOrderPorts ports = deliveryPorts();
        if (ports.lowerStock)
            ports.lowerStock(recordOf(o));
    }
    if (a.txnId)
        o.txn_id = a.txnId;
}
