#pragma once

#include "history/OrderSearchModel.h"

#include <QList>
#include <QString>
#include <QVariant>

// One row of a list of orders kept on the terminal, its texts decoded once when its page loads.
struct LocalListRow {
    QString id; // the stored row's id
    QString number; // what the search matches: the order number,
    QString token; // and the display token (counter orders only)
    QString title;
    QString amount; // the amount, then the pay mode and marks, one a line
    QString kind;
    QString customer;
    QString time;
    bool cancelled = false;
    bool sent = false;
    bool refused = false; // the service refused it: sent again only from the detail
    bool unreadable = false; // its stored record does not read: the detail says so alone
    QVariant stored; // the stored row (LocalOrderPojo or OfflineOrder) the detail is made from
};

// The loaded rows of a list of orders kept on the terminal, less those the search leaves out.
// Display is the order number; the texts are OrderListModel's roles, so OrderRowDelegate draws it.
class LocalListModel : public OrderSearchModel
{
    Q_OBJECT
public:
    enum Role { SentRole = Qt::UserRole + 40 };

    using OrderSearchModel::OrderSearchModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void setRows(QList<LocalListRow> rows);
    void append(QList<LocalListRow> rows);
    void clear() { setRows({}); }

    // Every loaded row, whatever the search.
    int total() const { return int(m_rows.size()); }
    // The shown row, or none.
    const LocalListRow *row(int shown) const;

    static bool matches(const LocalListRow &row, const QString &search);

private:
    void refilter() override;

    QList<LocalListRow> m_rows;
    OrderSearchKeys m_keys; // of m_rows
    QList<int> m_shown; // indexes into m_rows
};
