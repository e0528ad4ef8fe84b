#pragma once

#include "orders/TablePojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QWidget>
#include <optional>

class QListWidget;

// Picks the tables a running table absorbs and merges them into its order; closes with "merged".
class MergeTblDialog : public QWidget
{
    Q_OBJECT
public:
    MergeTblDialog(const QString &tableId, const QString &tableName, const QString &orderId, QWidget *context,
        QWidget *parent = nullptr);
    // "merged" after a merge; none when closed otherwise.
    static QCoro::Task<std::optional<QString>> open(
        QWidget *context, QString tableId, QString tableName, QString orderId);

    QListWidget *list() const { return m_list; }
    void toggle(int row);
    void submitClick();

private:
    void paintRow(int row);

    QString m_tableId;
    QString m_orderId;
    QList<TablePojo> m_tables;
    QSet<QString> m_selected; // table ids
    QListWidget *m_list;
};
