#pragma once

#include "orders/CashFlowData.h"

#include <QAbstractListModel>
#include <QList>

// The entries of the cash in and out report, one row each in reply order. Their texts are made
// when asked, in the language of the moment: the date as sent (empty when the entry has none),
// the amount after the currency with no blank between, the payment mode, the direction (cash out
// upper-cased), the category, and the note in parentheses (empty without one).
class CashFlowModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { DateRole = Qt::UserRole + 1, AmountRole, PaymentModeRole, DirectionRole, CategoryRole, NoteRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The entries and the currency text their amounts stand behind.
    void setEntries(QList<CashFlowData> entries, const QString &currency);
    const QList<CashFlowData> &entries() const { return m_entries; }

    static QString amountText(const CashFlowData &entry, const QString &currency);
    static QString directionText(const CashFlowData &entry);
    static QString noteText(const CashFlowData &entry);

private:
    QList<CashFlowData> m_entries;
    QString m_currency;
};
