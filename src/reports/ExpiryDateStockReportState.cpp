/*
 * Turns the choices shown on the screen into the period and category values sent to the service,
 * and keeps the rows that come back. makePeriods() has to run before a load, since the period is
 * empty until then. request() drops the old rows, fetches the categories the first time and then
 * asks for the report; adopt() stores the rows of its reply.
 */
#include "reports/ExpiryDateStockReportState.h"

#include "core/AppLocalizations.h"
#include "itemmaster/cuisineDishAPI.h"
#include "reports/ReportLoad.h"
#include "signin/adminAPI.h"

#include <QPointer>

ExpiryDateStockReportState::ExpiryDateStockReportState(QObject *parent)
    : QObject(parent)
{
    setCategories(Json());
    // setCategories() selects the "all" entry; dropping it leaves categoryName() empty while
    // categoryId() still answers "all".
    m_category.reset();
}

void ExpiryDateStockReportState::makePeriods()
{
    const QString days = tr_("txt_days");
    m_periods.clear();
    for (const char *count : {"30 ", "60 ", "90 ", "120 ", "180 "})
        m_periods.append(QString::fromLatin1(count) + days);
    m_periods.append(tr_("txt_all"));
    m_period = m_periods.first();
}

QString ExpiryDateStockReportState::periodValue() const
{
    // Without a text for "txt_days" this takes out the blank alone: "30 " is still sent as "30".
    const QString days = u' ' + tr_("txt_days");
    QString value = m_period;
    // With "days" as the text, "90 days" becomes "90".
    value.remove(days);
    if (value.toLower() == tr_("txt_all").toLower())
        return QStringLiteral("all");
    return value;
}

void ExpiryDateStockReportState::setCategories(const Json &reply)
{
    CuisinePojo all;
    all.cuisineId = QStringLiteral("all");
    all.cuisineName = tr_("txt_all");
    m_categories = {all};
    if (reply.is_array()) {
        for (const Json &entry : reply) {
            // A record that cannot be read cannot be chosen either.
            if (std::optional<CuisinePojo> category = CuisinePojo::fromJson(entry))
                m_categories.append(std::move(*category));
        }
    }
    m_category = m_categories.first();
}

QString ExpiryDateStockReportState::categoryId() const
{
    if (!m_category || !m_category->cuisineId)
        return QStringLiteral("all");
    return *m_category->cuisineId;
}

QString ExpiryDateStockReportState::categoryName() const
{
    return m_category ? m_category->cuisineName.value_or(QString()) : QString();
}

QCoro::Task<Json> ExpiryDateStockReportState::request(std::function<void()> categoriesIn)
{
    QPointer<ExpiryDateStockReportState> self(this);
    m_rows = Json::array();
    if (!m_categoriesAsked) {
        // Set before the wait, so a second load started meanwhile does not ask again.
        m_categoriesAsked = true;
        const Json categories = co_await cuisineDishAPI::getCuisines();
        // The state may be destroyed while the reply is awaited, so no member is touched before
        // this test.
        if (!self)
            co_return Json();
        setCategories(categories);
        if (categoriesIn)
            categoriesIn();
    }
    // Read after the wait, because setCategories() has just put the category back to "all".
    const QString expiredIn = periodValue();
    const QString categoryId = this->categoryId();
    co_return co_await adminAPI::expiryStockReport(expiredIn, categoryId);
}

std::optional<Json> ExpiryDateStockReportState::adopt(const Json &reply)
{
    m_rows = Json::array();
    return ReportLoad::adoptList(reply, [this](const Json &rows) { m_rows = rows; });
}
