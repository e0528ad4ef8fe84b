/*
 * Loads the outlet's orders for the current filters and holds what a screen needs to show them.
 * open() fills the choices and starts the first load; a changed filter goes through restart(),
 * which empties the list and calls getData(). That coroutine asks the service, hands the rows to
 * m_model and leaves in m_reply what body() and listPart() judge by, then emits changed().
 */
#include "history/OrderListState.h"

#include "catalog/DBPaymentType.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>

OrderListState::OrderListState(QObject *parent)
    : QObject(parent)
    , m_day(Platform::clock().now().date())
{ }

void OrderListState::open()
{
    m_model.setContext(
        {KeyConst::retriveVal(SettingKey::AllowDisplayToken), KeyConst::retriveString(SettingKey::BusinessType)});
    OutletHelper outlet;
    outlet.loadIds();
    const QStringList keys = outlet.checkdorven()
        ? QStringList {QStringLiteral("today")}
        : QStringList {QStringLiteral("today"), QStringLiteral("yesterday"), QStringLiteral("txt_this_week"),
            QStringLiteral("txt_this_month"), QStringLiteral("txt_last_month"), QStringLiteral("txt_lifetime")};
    m_labels.clear();
    m_englishLabels.clear();
    // Both lists grow in the same loop, so one position means the same period in each;
    // periodValue() relies on that.
    for (const QString &key : keys) {
        m_labels << AppLocalizations::of().translate(key);
        m_englishLabels << AppLocalizations::of().translateEn(key);
    }
    if (m_period.isEmpty())
        m_period = m_labels.first();
    const QList<PaymentMode> stored = DBPaymentType::getPaymenttype();
    m_payModes.clear();
    if (!stored.isEmpty()) {
        PaymentMode all;
        all.type = tr_("txt_all");
        PaymentMode partial;
        partial.id = QStringLiteral("-2");
        partial.type = tr_("txt_partial");
        m_payModes << all << stored << partial;
        // Index 0 is the entry without an id, so the first load is not narrowed by pay mode.
        m_payMode = 0;
    }
    emit changed();
    getData();
}

QString OrderListState::periodValue() const
{
    const qsizetype at = m_labels.indexOf(m_period);
    // A label "Last Month" in English goes out as "last_month", whatever language is shown. A
    // period that is not among the labels is converted as it stands.
    const QString label = at >= 0 ? m_englishLabels.at(at) : m_period;
    return label.toLower().replace(u' ', u'_');
}

std::optional<PaymentMode> OrderListState::chosenPayMode() const
{
    if (m_payMode < 0 || m_payMode >= m_payModes.size())
        return std::nullopt;
    return m_payModes.at(m_payMode);
}

void OrderListState::setDayMode(bool dayMode)
{
    if (dayMode == m_dayMode)
        return;
    m_dayMode = dayMode;
    restart();
}

void OrderListState::choosePeriod(const QString &label)
{
    m_period = label;
    restart();
}

void OrderListState::choosePayMode(const PaymentMode &mode)
{
    const std::optional<PaymentMode> chosen = chosenPayMode();
    // Two absent ids compare equal, so choosing "txt_all" while it is chosen does not load again.
    if (chosen && chosen->id == mode.id)
        return;
    for (int i = 0; i < m_payModes.size(); ++i)
        if (m_payModes.at(i).id == mode.id)
            m_payMode = i;
    restart();
}

void OrderListState::pickDay(const QDate &day)
{
    if (!day.isValid() || day == m_day)
        return;
    m_day = day;
    restart();
}

QDate OrderListState::lastPickableDay()
{
    return Platform::clock().now().addSecs(5 * 3600).date();
}

void OrderListState::setSearchText(const QString &text)
{
    m_search = text;
    m_model.setSearch(text);
}

void OrderListState::retry()
{
    restart();
}

void OrderListState::restart()
{
    // Without a reply listPart() reports Loading, so this must come before changed() is emitted.
    m_reply.reset();
    m_model.clear();
    emit restarted();
    emit changed();
    getData();
}

QCoro::Task<void> OrderListState::getData()
{
    // Replies may arrive out of order: if load 2 starts while load 1 waits, load 1 finds
    // m_generation at 2 and is dropped. It still lowers m_pending, which counts every outstanding
    // request.
    const int generation = ++m_generation;
    ++m_pending;
    QPointer<OrderListState> self(this);
    Json reply;
    const std::optional<PaymentMode> payMode = chosenPayMode();
    if (m_dayMode) {
        reply = co_await orderAPI::getTodaysOrder(this, std::nullopt, m_day.toString(QStringLiteral("yyyy-MM-dd")));
    } else if (payMode && JsonText::filled(payMode->id)) {
        reply = co_await orderAPI::orderByPaymentMode(*payMode->id, periodValue(), this);
    } else {
        reply = co_await orderAPI::getTodaysOrder(this, periodValue());
    }
    // The object may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    --m_pending;
    if (generation != m_generation)
        co_return;
    if (reply.is_array()) {
        // The rows live in the model; the empty object only records that a reply came.
        m_reply = Json::object();
        m_model.setReply(reply);
    } else {
        // A refusal or any other value: no rows.
        m_reply = reply.is_object() ? reply : Json::object();
        m_model.clear();
    }
    emit changed();
}

OrderListState::Body OrderListState::body() const
{
    // Before the first reply neither test applies, so the list body shows, with its Loading part.
    if (m_reply && api_service::isNoNetwork(*m_reply))
        return Body::NoNetwork;
    if (m_reply && api_service::isFailure(*m_reply))
        return Body::Failed;
    return Body::List;
}

OrderListState::ListPart OrderListState::listPart() const
{
    if (!m_reply)
        return ListPart::Loading;
    return m_model.total() == 0 ? ListPart::NoData : ListPart::Rows;
}
