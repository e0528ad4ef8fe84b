/*
 * Holds the deposit history for the bank transfer screen and makes the service calls that read,
 * add and delete deposits. open() leads into getData(), which replaces the history and emits
 * changed(); a successful remove() comes back through getData() as well. sendData() leaves the
 * history as it is.
 */
#include "dayclose/BankTransferState.h"

#include "core/ApiResponse.h"
#include "core/OutletHelper.h"
#include "core/api_service.h"
#include "dayclose/CashAmount.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/waiterAPI.h"

#include <QDateTime>
#include <QPointer>

BankTransferState::BankTransferState(QObject *parent)
    : QObject(parent)
{ }

// For the outlet that ishulmet() picks out, this returns early and changed() is not emitted.
// Otherwise the currency flag is set before getData(), so that its single changed() covers both
// the flag and the history.
QCoro::Task<void> BankTransferState::open()
{
    QPointer<BankTransferState> self(this);
    OutletHelper outlet;
    co_await outlet.getoutletInfo();
    if (!self || outlet.ishulmet())
        co_return;
    co_await Platform::clock().delay(10);
    if (!self)
        co_return;
    m_showsCurrency = true;
    co_await getData();
}

QCoro::Task<void> BankTransferState::getData()
{
    QPointer<BankTransferState> self(this);
    m_history.clear();
    const Json reply = co_await waiterAPI::getBankHistory(nullptr);
    if (!self)
        co_return;
    if (reply.is_array()) {
        // Entries that are not objects are skipped, since the rows are later read by key.
        for (const Json &row : reply)
            if (row.is_object())
                m_history.append(row);
    }
    emit changed();
}

bool BankTransferState::deletable(const Json &row, QDate today)
{
    const QDateTime at
        = QDateTime::fromString(JsonText::get(row, "deposite_time", QString()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The validity test matters: the date of an unreadable time is a null QDate, which would equal
    // a null `today`.
    return at.isValid() && at.date() == today;
}

QCoro::Task<bool> BankTransferState::remove(Json row)
{
    QPointer<BankTransferState> self(this);
    const Json reply = co_await waiterAPI::deleteBankDeposite(
        JsonText::get(row, "daily_balance_id", QString()), JsonText::get(row, "deposite_time", QString()), nullptr);
    // A refusal uses no member, so the state's life is checked only later, before the reload.
    if (!api_service::isAccepted(reply)) {
        if (reply.is_object() && reply.contains("message"))
            ApiResponse::showMsg(JsonText::get(reply, "message", QString()));
        co_return false;
    }
    co_await Platform::clock().delay(500);
    if (self)
        co_await getData();
    co_return true;
}

QCoro::Task<bool> BankTransferState::sendData(QString amount, QString note)
{
    const Json reply = co_await waiterAPI::bankTransfer(CashAmount::toSend(amount), note, nullptr);
    co_return api_service::isAccepted(reply);
}
