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
