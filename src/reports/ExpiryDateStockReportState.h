#pragma once

#include "catalog/CuisinePojo.h"
#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// The expiry-date stock report's choice and rows: a period (30 to 180 days, or all) and a
// category (all, or one of the outlet's), and the batches the service lists for them. The
// periods are made in the report's delayed first step, as they are shown in the interface's
// language; the categories are asked once, before the first load.
class ExpiryDateStockReportState : public QObject
{
    Q_OBJECT
public:
    explicit ExpiryDateStockReportState(QObject *parent = nullptr);

    // "30 days" ... "180 days", then "All"; the first one becomes the period.
    void makePeriods();
    const QStringList &periods() const { return m_periods; }
    const QString &period() const { return m_period; }
    void setPeriod(const QString &period) { m_period = period; }
    // The period as sent: "30" to "180", or "all" for the last one in any language.
    QString periodValue() const;

    // The pseudo-category "all" first, then the service's categories of a list reply in order; a
    // failed or empty reply leaves "all" alone. The selection goes back to "all".
    void setCategories(const Json &reply);
    const QList<CuisinePojo> &categories() const { return m_categories; }
    const std::optional<CuisinePojo> &category() const { return m_category; }
    void setCategory(const CuisinePojo &category) { m_category = category; }
    // "all" until a category is chosen.
    QString categoryId() const;
    QString categoryName() const;

    // A load: the rows go, the categories are asked first when they have not been, then the
    // report. `categoriesIn` is called once they are in.
    QCoro::Task<Json> request(std::function<void()> categoriesIn = {});
    // A list reply is the rows under an empty map; a map reply is held as it came, with no rows.
    std::optional<Json> adopt(const Json &reply);
    const Json &rows() const { return m_rows; }

private:
    QStringList m_periods;
    QString m_period;
    QList<CuisinePojo> m_categories;
    std::optional<CuisinePojo> m_category;
    bool m_categoriesAsked = false;
    Json m_rows = Json::array();
};
