#pragma once

#include "catalog/CuisinePojo.h"
#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

// A category being added or modified: its name, its item pricing ("1" prices include tax, "0"
// they exclude it, empty while no kind is chosen) and the outlet taxes of that kind it applies.
// Taxes chosen under the other kind stay chosen, unshown and unsent, until it is chosen again.
class CategoryScreenState : public QObject
{
    Q_OBJECT
public:
    explicit CategoryScreenState(std::optional<CuisinePojo> record, QObject *parent = nullptr);

    // 10 ms after the form opened: the outlet's taxes under the busy spinner.
    QCoro::Task<void> getData();

    const std::optional<CuisinePojo> &record() const { return m_record; }
    QString name;
    const QString &itemPricing() const { return m_itemPricing; }
    void setItemPricing(const QString &kind);
    // The taxes of the chosen kind (none while no kind is chosen).
    Json shownTaxes() const;
    bool isTicked(const Json &tax) const;
    void toggle(const Json &tax);
    // The ids of the chosen taxes of the chosen kind, in the order chosen, joined by ",".
    QString taxId() const;
    // The row label: "GST (5%)".
    static QString taxLabel(const Json &tax);

    // add_category, update_category, or delete_category for `isDel`; the reply.
    QCoro::Task<Json> send(bool isDel);

signals:
    void changed();

private:
    std::optional<CuisinePojo> m_record;
    QString m_itemPricing;
    Json m_include = Json::array();
    Json m_exclude = Json::array();
    Json m_chosen = Json::array();
};
