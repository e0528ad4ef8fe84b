#pragma once

#include <QAbstractListModel>
#include <QString>

// A list of orders that a search by order number narrows: a new text picks the shown rows again.
class OrderSearchModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // Keeps the rows whose number, or token when it has one, holds `text` (case counts).
    void setSearch(const QString &text);

protected:
    // Picks the shown rows for m_search; called inside a reset of the model.
    virtual void refilter() = 0;

    QString m_search;
};
