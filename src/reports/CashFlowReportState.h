#pragma once

#include "core/Json.h"
#include "orders/CashIOReportPojo.h"
#include "reports/CashFlowModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

// The cash in and out report's choices and entries. The direction is one of the translated
// "all_type", "txt_cash_in" and "txt_cash_out", sent as "", "cr" or "dr"; the category is one of
// the outlet's cash-flow categories behind an "all_category" entry of id "0", sent as "" for it.
// The categories are asked once, before the first load, which waits for them whatever they
// answer. A map reply without `success` is the new record; any other map is held (no network, a
// failure, a refusal) and the entries of the last record stay.
class CashFlowReportState : public QObject
{
    Q_OBJECT
public:
    explicit CashFlowReportState(QObject *parent = nullptr);

    // The three directions in the interface's language, the first chosen.
    void makeTypes();
    const QStringList &types() const { return m_types; }
    const QString &type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }

    // Empty until the categories have come as a list.
    const QList<Json> &categories() const { return m_categories; }
    const QString &categoryId() const { return m_categoryId; }
    const QString &categoryName() const { return m_categoryName; }
    // A picked category map: its id as text and its name.
    void setCategory(const Json &category);

    // What `type` and `cat_id` carry for the choices.
    QString typeCode() const;
    QString categorySent() const;
    // The stored currency as it stands, read when the categories are asked.
    const QString &currency() const { return m_currency; }

    // The categories (the first time), then the report.
    QCoro::Task<Json> request(QString startDate, QString endDate);
    QCoro::Task<void> loadCategories();
    std::optional<Json> adopt(const Json &reply);

    const CashIOReportPojo &record() const { return m_record; }
    CashFlowModel &model() { return m_model; }
    const CashFlowModel &model() const { return m_model; }

signals:
    void categoriesLoaded();

private:
    QStringList m_types;
    QString m_type;
    QList<Json> m_categories;
    QString m_categoryId = QStringLiteral("0");
    QString m_categoryName;
    QString m_currency;
    bool m_categoriesAsked = false;
    CashIOReportPojo m_record;
    CashFlowModel m_model;
};
