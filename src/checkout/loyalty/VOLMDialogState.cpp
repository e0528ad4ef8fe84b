/*
 * Holds the look-up and redemption logic without any widget. initState picks a starting phone and
 * searchCust asks VOLM about it, filling points and phone together. apply or skip then ends the
 * dialog through closeWith, while changed tells the view to read the fields again.
 */
#include "checkout/loyalty/VOLMDialogState.h"

#include "core/Json.h"
#include "orders/OrderValues.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>
#include <QVariantMap>

VOLMDialogState::VOLMDialogState(Inputs inputs, QObject *ctx, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_ctx(ctx)
{ }

// Defaulted here rather than in the header, where ClockTimer is only declared; unique_ptr needs
// the full type to delete it.
VOLMDialogState::~VOLMDialogState() = default;

void VOLMDialogState::initState()
{
    OptText source;
    // The first source present wins even if its phone is empty: a table order without a phone
    // means no look-up, and the later sources are not tried.
    if (m_inputs.tableOrder)
        source = m_inputs.tableOrder->cust_phone;
    else if (m_inputs.cardCust)
        source = m_inputs.cardCust->phone_no;
    else if (OrderValues::selCustomer)
        source = OrderValues::selCustomer->phone_no;
    else if (OrderValues::deliveryOrderDetail)
        source = OrderValues::deliveryOrderDetail->cust_phone;
    phoneText = source.value_or(QString()).trimmed();
    if (phoneText.isEmpty())
        return;
    m_lookUpTimer = Platform::clock().createTimer();
    connect(m_lookUpTimer.get(), &ClockTimer::timeout, this, [this] { searchCust(); });
    m_lookUpTimer->start(LOOK_UP_DELAY_MS, false);
}

QCoro::Task<void> VOLMDialogState::searchCust()
{
    if (dropFocus)
        dropFocus();
    // Cleared and announced before the request, so the last customer's points vanish at once and
    // apply() does nothing while the reply is pending.
    points.clear();
    phone.clear();
    emit changed();
    QPointer<VOLMDialogState> self(this);
    const QString asked = phoneText;
    const Json reply = co_await orderAPI::getVOLMInfo(asked, m_inputs.billTotal, m_ctx);
    // The dialog can be destroyed during the wait, and no member may be touched after that.
    if (!self)
        co_return;
    if (reply.is_object() && reply.contains("reward_information") && reply["reward_information"].is_object()) {
        const Json &reward = reply["reward_information"];
        if (reward.contains("redeemable_points") && !reward["redeemable_points"].is_null()) {
            phone = asked;
            points = JsonText::text(reward["redeemable_points"]);
        }
    }
    emit changed();
}

void VOLMDialogState::apply()
{
    if (points.isEmpty())
        return;
    emit closeWith(QVariantMap {{QStringLiteral("phone"), phone}, {QStringLiteral("redeem_point"), points}});
}

void VOLMDialogState::skip()
{
    emit closeWith(true);
}
