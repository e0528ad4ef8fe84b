#include "loyalty/walletAPI.h"

#include "core/ApiResponse.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"

namespace {

api_service::Form walletLedgerForm(const QString &customerId, QDate startDate, QDate endDate)
{
    const QString day = QStringLiteral("yyyy-MM-dd");
    return {{QStringLiteral("start_date"), startDate.toString(day)},
        {QStringLiteral("end_date"), endDate.toString(day)}, {QStringLiteral("customer_id"), customerId}};
}

QCoro::Task<Json> walletPostUnderSpinner(QString endpoint, api_service::Form form)
{
    co_return co_await ApiResponse::post(std::move(endpoint), std::move(form), {.spinner = true, .messages = false});
}

QString walletOutletId()
{
    return KeyConst::retriveString(SettingKey::RestId);
}

// The top-up and the refund share their body; the refund adds the order it is tied to.
api_service::Form walletMoveForm(const QString &customerId, const QString &cardId, const QString &amount,
    const QString &dateTime, const QString &paymentTypeId)
{
    return {{QStringLiteral("customer_id"), customerId}, {QStringLiteral("customer_membership_id"), cardId},
        {QStringLiteral("amount"), amount}, {QStringLiteral("transaction_date_time"), dateTime},
        {QStringLiteral("outlet_id"), walletOutletId()},
        {QStringLiteral("user_id"), KeyConst::retriveString(SettingKey::WaiterId)},
        {QStringLiteral("payment_mode"), paymentTypeId}};
}

} // namespace

QCoro::Task<Json> walletAPI::getCustomers(int pageNo)
{
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("page_no"), QString::number(pageNo)}};
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("customer_list_card_wise"), std::move(form));
}

QCoro::Task<Json> walletAPI::searchCustomer(QString customerId, std::optional<QString> searchTxt, bool showProgress)
{
    api_service::Form form {{QStringLiteral("outlet_id"), KeyConst::retriveString(SettingKey::RestId)}};
    if (!customerId.isEmpty())
        form.append({QStringLiteral("customer_id"), customerId});
    if (searchTxt)
        form.append({QStringLiteral("search_str"), *searchTxt});
    const QString endpoint = QStringLiteral("search_customer_by_number_membership");
    if (showProgress)
        co_return co_await walletPostUnderSpinner(endpoint, std::move(form));
    co_return co_await api_service::apiPostHeaderService(endpoint, std::move(form));
}

QCoro::Task<Json> walletAPI::getLedgerInfo(QString customerId, QDate startDate, QDate endDate)
{
    api_service::Form form = walletLedgerForm(customerId, startDate, endDate);
    co_return co_await walletPostUnderSpinner(QStringLiteral("get_ledger_by_customer"), std::move(form));
}

QCoro::Task<Json> walletAPI::ledgerPDF(QString customerId, QDate startDate, QDate endDate, std::function<void()> retry)
{
    api_service::Form form = walletLedgerForm(customerId, startDate, endDate);
    const Json reply = co_await walletPostUnderSpinner(QStringLiteral("get_ledger_pdf_by_customer"), std::move(form));
    ApiResponse::showFailure(reply, std::move(retry));
    co_return reply;
}

QCoro::Task<Json> walletAPI::searchByPhoneCard(QString searchTxt)
{
    api_service::Form form {{QStringLiteral("outlet_id"), walletOutletId()}, {QStringLiteral("search_str"), searchTxt}};
    co_return co_await walletPostUnderSpinner(QStringLiteral("search_customer_by_phone_and_card"), std::move(form));
}

QCoro::Task<Json> walletAPI::checkBalance(QString customerId, QString cardId)
{
    api_service::Form form {{QStringLiteral("restaurant_id"), walletOutletId()},
        {QStringLiteral("customer_id"), customerId}, {QStringLiteral("customer_membership_id"), cardId}};
    co_return co_await walletPostUnderSpinner(QStringLiteral("get_card_current_balance"), std::move(form));
}

QCoro::Task<Json> walletAPI::searchFoodCourtCust(QString phone)
{
    api_service::Form form {
        {QStringLiteral("food_court_uniqueid"), KeyConst::retriveString(SettingKey::FoodCourtUniqId)},
        {QStringLiteral("phone_no"), phone}};
    co_return co_await walletPostUnderSpinner(QStringLiteral("search_food_court_customer"), std::move(form));
}

QCoro::Task<Json> walletAPI::addBalance(
    QString customerId, QString cardId, QString amount, QString dateTime, QString paymentTypeId)
{
    api_service::Form form = walletMoveForm(customerId, cardId, amount, dateTime, paymentTypeId);
    co_return co_await walletPostUnderSpinner(QStringLiteral("add_wallet_balance"), std::move(form));
}

QCoro::Task<Json> walletAPI::refundBalance(
    QString customerId, QString cardId, QString amount, QString dateTime, QString paymentTypeId)
{
    api_service::Form form = walletMoveForm(customerId, cardId, amount, dateTime, paymentTypeId);
    form.append({QStringLiteral("order_id"), QStringLiteral("0")});
    co_return co_await walletPostUnderSpinner(QStringLiteral("refund_wallet_balance"), std::move(form));
}

QCoro::Task<Json> walletAPI::updateBalance(QString txnId, QString amount, QString comment)
{
    api_service::Form form {{QStringLiteral("outlet_id"), walletOutletId()}, {QStringLiteral("txn_id"), txnId},
        {QStringLiteral("updated_amount"), amount}, {QStringLiteral("comment"), comment}};
    co_return co_await walletPostUnderSpinner(QStringLiteral("update_wallet"), std::move(form));
}

QCoro::Task<Json> walletAPI::deleteBalance(QString txnId, QString comment)
{
    api_service::Form form {{QStringLiteral("outlet_id"), walletOutletId()}, {QStringLiteral("txn_id"), txnId},
        {QStringLiteral("comment"), comment}};
    co_return co_await walletPostUnderSpinner(QStringLiteral("delete_wallet"), std::move(form));
}
