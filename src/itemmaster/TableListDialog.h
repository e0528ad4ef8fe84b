#pragma once

#include "orders/TablePojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class QListWidget;

// The table picker: one row per given table, in the given order, with its PIN beside it when
// asked for; a tap closes it with that table.
class TableListDialog : public QWidget
{
    Q_OBJECT
public:
    TableListDialog(const QList<TablePojo> &tables, bool showPin, QWidget *context, QWidget *parent = nullptr);
    // The tapped table, or none when the picker was closed otherwise.
    static QCoro::Task<std::optional<TablePojo>> pick(QWidget *context, QList<TablePojo> tables, bool showPin = false);

    QListWidget *list() const { return m_list; }

private:
    void rowsUI(bool showPin);

    QList<TablePojo> m_tables;
    QListWidget *m_list;
};
