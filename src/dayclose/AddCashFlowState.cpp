/*
 * Loads the choices for a cash movement, keeps the chosen payment type and category, and posts the
 * entry. getInfo() fills both lists and ends with changed(), and reload() runs it again behind the
 * busy page. sendData() reads the choices held at that moment and expects saveRefusal() to have
 * been asked before.
 */
#include "dayclose/AddCashFlowState.h"

#include "catalog/DBPaymentType.h"
#include "core/AppLocalizations.h"
#include "core/api_service.h"
#include "dayclose/CashAmount.h"
#include "itemmaster/cuisineDishAPI.h"
#include "signin/waiterAPI.h"

#include <QPointer>

AddCashFlowState::AddCashFlowState(QString flowType, QObject *parent)
    : QObject(parent)
    , m_flowType(std::move(flowType))
{ }

QCoro::Task<void> AddCashFlowState::getInfo()
{
    QPointer<AddCashFlowState> self(this);
    m_payModes.clear();
    m_payMode.reset();
    if (cashOut()) {
        m_payModes = DBPaymentType::getPaymenttype();
        // With no payment types none is chosen, and a save asks for one.
        if (!m_payModes.isEmpty())
            m_payMode = m_payModes.first();
    }
    // Emptied first, so a reload does not add the entries twice.
    m_categories.clear();
    m_categories.append(Json {{"id", "0"}, {"category_name", JsonText::toStd(tr_("select_category"))}});
    const Json reply = co_await cuisineDishAPI::getCFCategory();
    if (!self)
        co_return;
    if (reply.is_array()) {
        for (const Json &entry : reply)
            if (entry.is_object())
                m_categories.append(entry);
    }
    // The placeholder guarantees a first entry even when the reply is no array. A reload therefore
    // also drops an earlier choice.
    m_category = m_categories.first();
    // Only a missing network leads to the failure page; after any other bad reply the form still
    // opens, with just the placeholder as category.
    m_body = api_service::isNoNetwork(reply) ? Body::NoNetwork : Body::Form;
    emit changed();
}

void AddCashFlowState::reload()
{
    m_body = Body::Busy;
    emit changed();
    // The task starts running at once and goes on by itself without being awaited. The busy page
    // is announced before it, so it shows while the request is under way.
    getInfo();
}

bool AddCashFlowState::isChosen(const PaymentMode &mode) const
{
    // Types are compared by id, and a missing id counts as an empty one.
    return m_payMode && m_payMode->id.value_or(QString()) == mode.id.value_or(QString());
}

void AddCashFlowState::tapPayMode(int index)
{
    if (index < 0 || index >= m_payModes.size())
        return;
    if (isChosen(m_payModes.at(index)))
        m_payMode.reset();
    else
        m_payMode = m_payModes.at(index);
}

QString AddCashFlowState::categoryName() const
{
    return JsonText::get(m_category, "category_name", QString());
}

std::optional<QString> AddCashFlowState::saveRefusal() const
{
    if (cashOut() && !m_payMode)
        return QStringLiteral("empty_payment_mode");
    return std::nullopt;
}

QCoro::Task<bool> AddCashFlowState::sendData(QString amount, QString description)
{
    const QString type = cashOut() ? QStringLiteral("dr") : QStringLiteral("cr");
    const QString payMode = m_payMode ? m_payMode->id.value_or(QString()) : QString();
    // An entry without an id is sent as "0", the same id the placeholder has.
    const QString catId = JsonText::get(m_category, "id", QStringLiteral("0"));
    const Json reply
        = co_await waiterAPI::addcashFlow(type, CashAmount::toSend(amount), description, payMode, catId, nullptr);
    co_return api_service::isAccepted(reply);
}

bool AddCashFlowState::opensDrawer() const
{
    // A cash in has no payment type, so the answer is false for it; for a cash out, "Cash" and
    // "CASH" both match.
    return m_payMode && m_payMode->type.value_or(QString()).toLower() == u"cash";
}
