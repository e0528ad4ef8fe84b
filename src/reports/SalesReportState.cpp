/*
 * Holds which period the sales report covers and turns it into what the statistics request and the
 * e-mail need. The choice is kept as the translated label; its position in m_labels finds the
 * English text in m_english, from which the sent value is made. makeLabels has to run first, and
 * running it again resets the choice to the first duration.
 */
#include "reports/SalesReportState.h"

#include "core/AppLocalizations.h"

const QStringList &SalesReportState::durationKeys()
{
    // The order carries meaning: the first key becomes the default choice and the last one is what
    // isCustom tests for, so a new duration belongs between them.
    static const QStringList keys {QStringLiteral("today"), QStringLiteral("yesterday"),
        QStringLiteral("txt_this_week"), QStringLiteral("txt_this_month"), QStringLiteral("txt_last_month"),
        QStringLiteral("custom")};
    return keys;
}

void SalesReportState::makeLabels()
{
    m_labels.clear();
    m_english.clear();
    // Both lists are filled in step, so one index serves the label and its English text.
    for (const QString &key : durationKeys()) {
        m_labels << AppLocalizations::of().translate(key);
        m_english << AppLocalizations::of().translateEn(key);
    }
    m_selected = m_labels.value(0);
}

bool SalesReportState::isCustom() const
{
    return !m_labels.isEmpty() && m_selected == m_labels.constLast();
}

bool SalesReportState::choose(const QString &label)
{
    if (label == m_selected)
        return false;
    m_selected = label;
    return true;
}

QString SalesReportState::durationValue() const
{
    if (isCustom())
        return QStringLiteral("date_param");
    // A label found at index 3 takes m_english's entry 3, so "This Month" is sent as "this_month"
    // whatever language is shown. A text not among the labels is converted as it stands.
    const qsizetype at = m_labels.indexOf(m_selected);
    const QString english = at >= 0 ? m_english.value(at) : m_selected;
    return english.toLower().replace(u' ', u'_');
}

QCoro::Task<Json> SalesReportState::request(const ReportRange &range) const
{
    // A named duration leaves out the start but still sends the range's end; only the custom one
    // sends both.
    if (isCustom())
        return adminAPI::statistics(range.startSent(), range.endSent(), durationValue());
    return adminAPI::statistics(std::nullopt, range.endSent(), durationValue());
}

adminAPI::ReportPeriod SalesReportState::emailPeriod(const ReportRange &range) const
{
    adminAPI::ReportPeriod period;
    if (isCustom()) {
        period.startDate = range.startSent();
        period.endDate = range.endSent();
        return period;
    }
    // The e-mail takes dates, not a name, so a named duration is resolved to its start and end
    // here.
    const AppConst::Dates dates = AppConst::getDates(durationValue());
    period.startDate = dates.start;
    period.endDate = dates.end;
    return period;
}

std::optional<Json> SalesReportState::printData(const std::optional<Json> &held)
{
    if (!held || !JsonText::has(*held, "total_sales_amount"))
        return std::nullopt;
    return *held;
}
