// The cash moves and bank deposits of the cash day.
#include "core/ApiResponse.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/adminAPI.h"
#include "signin/waiterAPI.h"

#include <QDateTime>

namespace {

// Starts a fresh form with the stored restaurant id; cashRestaurantUserForm builds on it. The id
// is read from the settings at each call, so a form never carries one kept from an earlier
// request.
api_service::Form cashRestaurantForm()
{
    return {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)}};
}

// Adds the stored user id after the restaurant id, for requests that record who made or removed a
// cash entry.
api_service::Form cashRestaurantUserForm()
{
    api_service::Form form = cashRestaurantForm();
    form.append({QStringLiteral("user_id"), KeyConst::retriveString(SettingKey::WaiterId)});
    return form;
}

} // namespace

// Posts one cash entry for the stored restaurant and user. The amount goes out as the text given,
// with no parsing or range check here, and the reply is returned unjudged, so both checks belong
// to the caller.
QCoro::Task<Json> waiterAPI::addcashFlow(
    QString type, QString cashAmt, QString description, QString payMode, QString catId, QWidget *)
{
    api_service::Form form = cashRestaurantUserForm();
    form.append({QStringLiteral("type"), type});
    form.append({QStringLiteral("cash_amt"), cashAmt});
    form.append({QStringLiteral("description"), description});
    form.append({QStringLiteral("cat_id"), catId});
    // An empty pay mode leaves the field out of the request, whereas an empty description or
    // category is still sent as an empty value.
    if (!payMode.isEmpty())
        form.append({QStringLiteral("pay_mode"), payMode});
    co_return co_await ApiResponse::post(QStringLiteral("cash_flow_entry"), std::move(form));
}

// Deletes one entry by its id and may show a result text; the caller gets the same reply whichever
// text was shown.
QCoro::Task<Json> waiterAPI::removeCashFlowEntry(QString cashflowId, QWidget *)
{
    api_service::Form form = cashRestaurantUserForm();
    form.append({QStringLiteral("cashflow_id"), cashflowId});
    form.append({QStringLiteral("role"), QStringLiteral("Cashier")});
    const Json reply = co_await ApiResponse::post(
        QStringLiteral("merchant_app_delete_cash_flow_entry"), std::move(form), {.spinner = true, .messages = true});
    // Only an object with a success field that is neither a no-network nor a failure reply gets a
    // text here; isAccepted then picks which. For other replies this method adds no message of its
    // own.
    if (reply.is_object() && reply.contains("success") && !api_service::isNoNetwork(reply)
        && !api_service::isFailure(reply)) {
        // Fixed texts, not translation keys.
        ApiResponse::showMsg(
            api_service::isAccepted(reply) ? QStringLiteral("Delete Successfully") : QStringLiteral("Delete failed"));
    }
    co_return reply;
}

// Asks for entries of type dr with an empty category, and turns the spinner and messages off.
QCoro::Task<Json> adminAPI::cashFlowList()
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("cat_id"), QString()});
    form.append({QStringLiteral("type"), QStringLiteral("dr")});
    co_return co_await ApiResponse::post(
        QStringLiteral("get_income_expense"), std::move(form), {.spinner = false, .messages = false});
}

QCoro::Task<Json> waiterAPI::bankTransfer(QString bankDeposite, QString note, QWidget *)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("user_id"), KeyConst::retriveString(SettingKey::WaiterId)});
    // The time comes from the platform clock at the moment of the call, not from the caller. HH is
    // the 24-hour form, so five past two in the afternoon is sent as 14:05:00.
    form.append(
        {QStringLiteral("deposite_time"), Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    form.append({QStringLiteral("bank_deposite"), bankDeposite});
    form.append({QStringLiteral("note"), note});
    co_return co_await ApiResponse::post(QStringLiteral("update_bank_deposite"), std::move(form));
}

QCoro::Task<Json> waiterAPI::getBankHistory(QWidget *)
{
    co_return co_await ApiResponse::post(QStringLiteral("bank_deposite_history"), api_service::outletForm());
}

// Names the deposit by daily balance id and time together. The time is passed on as given;
// bankTransfer writes that field as yyyy-MM-dd HH:mm:ss.
QCoro::Task<Json> waiterAPI::deleteBankDeposite(QString dailyBalanceId, QString depositeTime, QWidget *)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("daily_balance_id"), dailyBalanceId});
    form.append({QStringLiteral("deposite_time"), depositeTime});
    co_return co_await ApiResponse::post(QStringLiteral("delete_bank_deposite_entry"), std::move(form));
}

QCoro::Task<Json> waiterAPI::getDepositData(QString startDate, QString endDate)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("start_date"), startDate});
    form.append({QStringLiteral("end_date"), endDate});
    co_return co_await ApiResponse::post(
        QStringLiteral("get_date_wise_data_for_bank_deposit"), std::move(form), {.spinner = false, .messages = false});
}

// Unlike the other deposit requests, this one adds no outlet fields: the body must already hold
// everything the service needs.
QCoro::Task<Json> waiterAPI::sendBankDeposit(Json body, QWidget *)
{
    co_return co_await ApiResponse::post(QStringLiteral("add_advance_bank_deposit"), std::move(body));
}
