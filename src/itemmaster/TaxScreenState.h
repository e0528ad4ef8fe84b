#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

// A tax being added or modified: name, rate as typed, and kind ("1" included in prices, "0"
// added to them; whatever the record holds otherwise, sent back unchanged).
class TaxScreenState : public QObject
{
    Q_OBJECT
public:
    explicit TaxScreenState(std::optional<Json> record, QObject *parent = nullptr);

    const std::optional<Json> &record() const { return m_record; }
    QString name;
    QString value;
    const QString &itemPricing() const { return m_itemPricing; }
    void setItemPricing(const QString &kind);
    // A save goes no further while no kind is chosen ("empty_tax_type").
    bool kindMissing() const { return m_itemPricing.isEmpty(); }
    // add_taxes or update_taxes, without the outlet ids; the reply.
    QCoro::Task<Json> send();
    // The row's kind text: "exclude" for "0", "include" for "1", nothing otherwise.
    static QString kindText(const Json &tax);

signals:
    void changed();

private:
    std::optional<Json> m_record;
    QString m_itemPricing;
};
