/*
 * Builds and sends the e-mailed report and the statistics, summary, category, dish, weekday and
 * balance requests. The report methods choose an endpoint and their fields, then go through
 * reportPost, which adds the outlet's fields and posts with the header. sendReportEmail takes its
 * own way through ApiResponse::post, because it shows a spinner and messages while the others
 * leave the outcome to their caller.
 */
#include "core/ApiResponse.h"
#include "signin/adminAPI.h"

// The base form is made anew on each call, so the fields of one report can't leak into the next;
// the outlet's fields stay in front.
api_service::Form adminAPI::reportForm(const api_service::Form &fields)
{
    api_service::Form form = api_service::outletForm();
    form.append(fields);
    return form;
}

QCoro::Task<Json> adminAPI::sendReportEmail(ReportPeriod period, QString email, QString reportType)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("email"), email});
    form.append({QStringLiteral("report_type"), reportType});
    // The table points into period instead of copying it. That holds because period is a by-value
    // parameter, kept in the coroutine's frame, and the table is used up before the request is
    // awaited.
    const std::pair<const char *, const std::optional<QString> *> optional[] = {{"start_date", &period.startDate},
        {"end_date", &period.endDate}, {"year", &period.year}, {"month", &period.month}, {"day", &period.day}};
    for (const auto &[key, value] : optional) {
        // Only an absent value is skipped; one that is present but empty is still sent. A period
        // with just year "2024" and month "March" adds those two fields after report_type and no
        // dates.
        if (*value)
            form.append({QString::fromLatin1(key), **value});
    }
    co_return co_await ApiResponse::post(QStringLiteral("send_report"), std::move(form));
}

namespace {
QCoro::Task<Json> reportPost(QString endpoint, api_service::Form fields)
{
    // fields was taken by value, so it belongs to this coroutine and doesn't depend on the calling
    // method, which has returned its task by the time the reply arrives.
    api_service::Form form = adminAPI::reportForm(fields);
    co_return co_await api_service::apiPostHeaderService(std::move(endpoint), std::move(form));
}

api_service::Form reportWeekday(const QString &year, const QString &month, const QString &day)
{
    return {{QStringLiteral("year"), year}, {QStringLiteral("month"), month}, {QStringLiteral("day"), day}};
}

api_service::Form reportRange(const QString &startDate, const QString &endDate)
{
    return {{QStringLiteral("start_date"), startDate}, {QStringLiteral("end_date"), endDate}};
}
} // namespace

QCoro::Task<Json> adminAPI::statistics(std::optional<QString> startDate, QString endDate, QString duration)
{
    api_service::Form fields {{QStringLiteral("duration"), duration}};
    // Without a start date endDate is ignored and the form holds only the duration besides the
    // outlet's fields; with one, both dates follow the duration.
    if (startDate)
        fields.append(reportRange(*startDate, endDate));
    return reportPost(QStringLiteral("restaurant_statistics"), std::move(fields));
}

QCoro::Task<Json> adminAPI::masterReport(QString startDate, QString endDate)
{
    return reportPost(QStringLiteral("summary_report"), reportRange(startDate, endDate));
}

QCoro::Task<Json> adminAPI::categoryReport(QString startDate, QString endDate)
{
    return reportPost(QStringLiteral("category_statistics"), reportRange(startDate, endDate));
}

QCoro::Task<Json> adminAPI::itemReport(QString startDate, QString endDate)
{
    return reportPost(QStringLiteral("dish_statistics"), reportRange(startDate, endDate));
}

QCoro::Task<Json> adminAPI::dailyReport(QString year, QString month, QString day)
{
    return reportPost(QStringLiteral("day_wise_report"), reportWeekday(year, month, day));
}

QCoro::Task<Json> adminAPI::getDishes(QString year, QString month, QString day)
{
    // Uses the same weekday fields as dailyReport, so the same three arguments select the same
    // days in both requests.
    return reportPost(QStringLiteral("view_more_dishes"), reportWeekday(year, month, day));
}

QCoro::Task<Json> adminAPI::balanceReport(QString startDate, QString endDate)
{
    return reportPost(QStringLiteral("balance_report"), reportRange(startDate, endDate));
}
