#pragma once

#include "core/Json.h"

#include <QAbstractListModel>
#include <QStringList>

// The purchases of a purchase report, one row each in reply order: the item's name; at the start
// its product number, purchase order number and date, each only when the row has it and it is not
// empty; at the end the quantity with its unit, the unit price as sent over the unit, and the
// total after the currency prefix in the outlet's decimal places (as sent when it is no number).
class PurchaseRowsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, StartLinesRole, EndLinesRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void setRows(Json rows);
    void clear();
    const Json &rows() const { return m_rows; }
    // What stands before each total; a change repaints the rows.
    void setPrefix(const QString &prefix);
    const QString &prefix() const { return m_prefix; }

    static QStringList startLines(const Json &row);
    static QStringList endLines(const Json &row, const QString &prefix);

private:
    Json m_rows = Json::array();
    QString m_prefix;
};
