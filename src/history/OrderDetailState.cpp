/*
 * Loads one order by its id and keeps the reply, the order read from it and the settings that
 * decide which actions are offered. Control starts in open(), which fills the settings and then
 * starts getData(); the reply goes through take(), and changed marks that body(), message(),
 * offered() and rows() may now answer differently. These work from m_reply and m_order afresh on
 * each call, so take() sets the two together. Actions go out through btnClick() to the runner,
 * which comes back through refreshLayout() or reOrder().
 */
#include "history/OrderDetailState.h"

#include "catalog/RoundHelper.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "core/api_service.h"
#include "history/ReorderLines.h"
#include "history/ServerOrderActions.h"
#include "orders/orderAPI.h"

#include <QPointer>

// The runner gets a getter instead of a pointer to the order, because each reply taken resets
// m_order and a kept pointer would go stale.
OrderDetailState::OrderDetailState(QString id, std::function<void()> refresh, QObject *parent)
    : QObject(parent)
    , m_id(std::move(id))
    , m_refresh(std::move(refresh))
    , m_actionsRunner(new ServerOrderActions(
          m_id, [this]() -> Order_DetailPojo * { return m_order ? &*m_order : nullptr; },
          [this] { refreshLayout(); }, this))
{
    m_actionsRunner->ports.reOrder = [this] { reOrder(); };
}

QCoro::Task<void> OrderDetailState::open()
{
    // Written in place, so the reorderToCart set earlier through setReorderToCart() survives.
    OrderActionRules::Settings &s = m_settings;
    s.allowUpdate = KeyConst::retriveVal(SettingKey::AllowUpdateOrder);
    s.businessType = KeyConst::retriveString(SettingKey::BusinessType);
    s.cashPrinter = KeyConst::retriveVal(SettingKey::CashPrinterOn);
    s.kitchenPrinter = KeyConst::retriveVal(SettingKey::KitchenPrinterOn);
    s.categoryPrinters = KeyConst::retriveVal(SettingKey::CategoryKitchenPrintersOn);
    s.kotReprintRestricted = KeyConst::retriveVal(SettingKey::ReprintKotRestrict);
    s.billReprintRestricted = KeyConst::retriveVal(SettingKey::ReprintBillRestrict);
    OutletHelper outlet;
    outlet.loadIds();
    s.dorven = outlet.checkdorven();
    QPointer<OrderDetailState> self(this);
    const bool sms = co_await outlet.smsavailable();
    // The object may be deleted while the coroutine waits, so no member is touched before this
    // check.
    if (!self)
        co_return;
    s.smsAvailable = sms;
    emit changed();
    getData();
}

QCoro::Task<void> OrderDetailState::getData()
{
    // With two loads under way, numbered 1 and 2, the reply to 1 still lowers m_pending from 2 to
    // 1, but 1 then differs from m_generation and the reply is dropped.
    const int generation = ++m_generation;
    ++m_pending;
    QPointer<OrderDetailState> self(this);
    const Json reply = co_await orderAPI::orderDetail(m_id);
    if (!self)
        co_return;
    --m_pending;
    if (generation != m_generation)
        co_return;
    take(reply);
    emit changed();
}

void OrderDetailState::take(const Json &reply)
{
    // A list or any other value holds no order either.
    m_reply = reply.is_object() ? reply : Json::object();
    m_order.reset();
    m_rounding.clear();
    if (api_service::isNoNetwork(*m_reply) || api_service::isFailure(*m_reply))
        return;
    QString why;
    std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(*m_reply, &why);
    if (!o) {
        AppConst::printLog(QVariant(QStringLiteral("order detail: the order does not read: ") + why));
        return;
    }
    // Without lines or a status m_order stays empty, so body() falls back to the reply's message
    // or the failure text.
    if (!o->order_details || !o->status)
        return;
    if (JsonText::filled(o->rounding_json))
        m_rounding = RoundHelper::extractRoundJSON(*o->rounding_json);
    const QString discount = o->discount.value_or(QString());
    // Empty text and a plain "0" are skipped before parsing; {"discount_per":"10"} sets
    // m_discountPer to 10.
    if (!discount.isEmpty() && discount != u"0") {
        const std::optional<Json> d = JsonText::parse(discount);
        if (d && d->is_object() && d->contains("discount_per")) {
            if (const std::optional<double> per = PrintFormat::parseNumber(JsonText::text(d->at("discount_per"))))
                m_discountPer = *per;
        }
    }
    m_order = std::move(o);
}

void OrderDetailState::retry()
{
    // Clearing the reply is what makes body() answer Loading; refreshLayout() leaves this out and
    // so keeps the order on show.
    m_reply.reset();
    m_order.reset();
    emit changed();
    getData();
}

void OrderDetailState::refreshLayout()
{
    if (m_refresh)
        m_refresh();
    getData();
}

void OrderDetailState::btnClick(const QString &action)
{
    AppConst::printLog(QVariant(QStringLiteral("order detail %1: %2 asked").arg(m_id, action)));
    m_actions << action;
    m_actionsRunner->btnClick(action);
}

void OrderDetailState::reOrder()
{
    if (!m_order)
        return;
    if (!m_settings.reorderToCart) {
        AppConst::printLog(QVariant(QStringLiteral("order detail %1: a re-order reaches no cart here").arg(m_id)));
        return;
    }
    UiHook::current().showProgress();
    const ReorderLines::Result lines
        = ReorderLines::rebuild(m_order->order_details.value_or(QList<OrderDetailPojo>()), m_discountPer);
    const QVariantMap map = ReorderLines::toMap(lines);
    UiHook::current().hideProgress();
    emit reordered(map);
}

OrderDetailState::Body OrderDetailState::body() const
{
    if (!m_reply)
        return Body::Loading;
    if (api_service::isNoNetwork(*m_reply))
        return Body::NoNetwork;
    if (m_order)
        return Body::Order;
    // message() is empty for a failed request, so that ends as Failed even when the reply carries
    // a text.
    return message().isEmpty() ? Body::Failed : Body::Message;
}

QString OrderDetailState::message() const
{
    if (!m_reply || api_service::isFailure(*m_reply) || m_order)
        return {};
    return JsonText::get(*m_reply, "message", QString());
}

OrderActionRules::Offered OrderDetailState::offered() const
{
    return m_order ? OrderActionRules::offered(*m_order, m_settings) : OrderActionRules::Offered {};
}

OrderDetailRows OrderDetailState::rows(const QString &currency) const
{
    return m_order ? OrderDetailRows::of(*m_order, currency, m_rounding) : OrderDetailRows {};
}
