/*
 * Hands a list of cash entries to a view, one row per entry, and makes each text from the entry at
 * the moment the view asks for it. setEntries replaces the entries and their currency together
 * inside one model reset, so the amounts are shown with the currency they came with.
 */
#include "reports/CashFlowModel.h"

#include "core/AppLocalizations.h"
#include "reports/ReportText.h"

int CashFlowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant CashFlowModel::data(const QModelIndex &index, int role) const
{
    // An index past the end gives an empty value instead of reading outside the list.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const CashFlowData &e = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case AmountRole:
        return amountText(e, m_currency);
    case DateRole:
        return e.dateTime.value_or(QString());
    case PaymentModeRole:
        return e.paymentMode.value_or(QString());
    case DirectionRole:
        return directionText(e);
    case CategoryRole:
        return e.categoryName.value_or(QString());
    case NoteRole:
        return noteText(e);
    default:
        return {};
    }
}

void CashFlowModel::setEntries(QList<CashFlowData> entries, const QString &currency)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_currency = currency;
    endResetModel();
}

QString CashFlowModel::amountText(const CashFlowData &entry, const QString &currency)
{
    return ReportText::money(currency, entry.cashAmount.value_or(QString()));
}

QString CashFlowModel::directionText(const CashFlowData &entry)
{
    // Anything but the exact code "dr" reads as cash in, a missing type too.
    if (entry.type.value_or(QString()) == u"dr")
        return tr_("txt_cash_out").toUpper();
    return tr_("txt_cash_in");
}

QString CashFlowModel::noteText(const CashFlowData &entry)
{
    if (!JsonText::filled(entry.description))
        return {};
    return u'(' + *entry.description + u')';
}
