#pragma once

#include "core/AppConst.h"
#include "core/Json.h"
#include "reports/ReportRange.h"
#include "signin/adminAPI.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>

// The sales report's choice of period: six named durations shown in the interface's language,
// each sent as its English name ("this_week"), the custom one as "date_param" with the range's
// dates. The labels are made in the report's delayed first step; until then none is chosen.
class SalesReportState
{
public:
    static const QStringList &durationKeys();

    // Makes the labels in the current and the English language and chooses the first.
    void makeLabels();
    const QStringList &labels() const { return m_labels; }
    const QString &selected() const { return m_selected; }
    bool isCustom() const;
    // A new choice; false (nothing to load) for the one already chosen.
    bool choose(const QString &label);
    // What `duration` carries for the chosen label.
    QString durationValue() const;

    // The load for the chosen duration: the range's dates only for the custom one.
    QCoro::Task<Json> request(const ReportRange &range) const;
    // The period its e-mail covers: the range's dates for the custom one, else those of the
    // duration, whether searched or not.
    adminAPI::ReportPeriod emailPeriod(const ReportRange &range) const;
    // The slip's map: the reply unchanged, when it holds the sales amount.
    static std::optional<Json> printData(const std::optional<Json> &held);

private:
    QStringList m_labels;
    QStringList m_english;
    QString m_selected;
};
