#pragma once

#include "core/Json.h"
#include "core/api_service.h"
#include "signin/Type.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// The sign-up endpoints and the reports' requests (adminAPIReports.cpp).
class adminAPI
{
public:
    // The period a report covers, as it is sent; a field left out is not sent.
    struct ReportPeriod {
        std::optional<QString> startDate; // "yyyy-MM-dd"
        std::optional<QString> endDate;
        std::optional<QString> year;
        std::optional<QString> month;
        std::optional<QString> day;
    };

    static QCoro::Task<QList<Type>> getTypes(bool isShow = true);
    // The reply map; an empty map when the reply is not a map.
    static QCoro::Task<Json> brand_signup(api_service::Form form);
    // add_quotes without header, under the busy spinner; an empty map when the reply is not a map.
    static QCoro::Task<Json> addQuote(api_service::Form form);

    // send_report: the service e-mails the report of `reportType` over the period to `email` (one
    // address or several joined by ","). Under the busy spinner, with the texts of 101 and 102;
    // the reply as it came.
    static QCoro::Task<Json> sendReportEmail(ReportPeriod period, QString email, QString reportType);
    // The form of a report request: the outlet pair, then the report's own fields in order.
    static api_service::Form reportForm(const api_service::Form &fields = {});
    // The report requests: the reply as it came (a map, a list, or the layer's 101 or 102), with
    // no spinner and no message; the report's pane shows the outcome.
    // restaurant_statistics for a named duration; `start_date` and `end_date` only with a start.
    static QCoro::Task<Json> statistics(std::optional<QString> startDate, QString endDate, QString duration);
    static QCoro::Task<Json> masterReport(QString startDate, QString endDate); // summary_report
    static QCoro::Task<Json> categoryReport(QString startDate, QString endDate); // category_statistics
    static QCoro::Task<Json> itemReport(QString startDate, QString endDate); // dish_statistics
    // cash_in_out_statistics: `catId` "" for every category, `type` "cr", "dr" or "" for both
    // (adminAPIReportLists.cpp, with the three below).
    static QCoro::Task<Json> cashinoutReport(QString startDate, QString endDate, QString catId, QString type);
    static QCoro::Task<Json> itemSalesReport(QString startDate, QString endDate); // item_wise_sales_report
    static QCoro::Task<Json> purchaseItemReport(QString startDate, QString endDate); // item_purchase_report
    // recipe_item_purchase_report
    static QCoro::Task<Json> purchaseRecipeReport(QString startDate, QString endDate);
    // The figures of one weekday ("1" Monday to "7" Sunday) of a month (its English name) of a year.
    static QCoro::Task<Json> dailyReport(QString year, QString month, QString day); // day_wise_report
    // Every dish counted for the same year, month and weekday.
    static QCoro::Task<Json> getDishes(QString year, QString month, QString day); // view_more_dishes
    static QCoro::Task<Json> balanceReport(QString startDate, QString endDate); // balance_report
    // The stock reports (adminAPIStock.cpp), each the reply as it came.
    static QCoro::Task<Json> stockReport(); // current_stock_report_new
    static QCoro::Task<Json> recipestockReport(); // current_recipe_stock_report
    // The batches expiring within `expiredIn` days ("30" to "180", or "all") of one category or "all".
    static QCoro::Task<Json> expiryStockReport(QString expiredIn, QString categoryId);
    // get_inventory_valuation, asked with `restaurant_id` alone.
    static QCoro::Task<Json> getInvValuation();
    // get_income_expense: the expense entries the service picks (waiterAPICash.cpp).
    static QCoro::Task<Json> cashFlowList();
};
