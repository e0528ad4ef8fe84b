#pragma once

#include "core/Json.h"
#include "reports/PurchaseRowsModel.h"

#include <QCoro/QCoroTask>
#include <optional>

// What the two purchase reports share: every load empties the rows first; a list reply is the
// rows and holds an empty map, a map reply is held as it came with no rows. They differ in
// their endpoint, their e-mail and the prefix of the totals: the order screen's currency (with
// its blank) at each build for the items, the stored currency as it stands, read at each load,
// for the raw materials.
class PurchaseReportState
{
public:
    enum class Kind { Item, Recipe };

    explicit PurchaseReportState(Kind kind)
        : m_kind(kind)
    { }

    Kind kind() const { return m_kind; }
    const char *titleKey() const;
    QString emailType() const;

    QCoro::Task<Json> request(const QString &startDate, const QString &endDate);
    std::optional<Json> adopt(const Json &reply);

    PurchaseRowsModel &model() { return m_model; }
    const PurchaseRowsModel &model() const { return m_model; }

private:
    Kind m_kind;
    PurchaseRowsModel m_model;
};
