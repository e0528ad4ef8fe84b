#pragma once

#include "orders/CashFlowData.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

// The expense entries the service lists for the cash day, and their deletion.
class ExpenseListState : public QObject
{
    Q_OBJECT
public:
    // In the order of ReplyPages' own pages, then the rows.
    enum class Body { Busy, NoNetwork, Failed, Rows };

    explicit ExpenseListState(QObject *parent = nullptr);

    // get_income_expense; changed() once it is in, emptied() instead for an empty entry list.
    QCoro::Task<void> getData();
    void reload();
    Body body() const { return m_body; }
    const QList<CashFlowData> &rows() const { return m_rows; }
    // Deletes the entry and, when the service did, loads the list again. True when it did.
    QCoro::Task<bool> remove(QString id);

signals:
    void changed();
    void emptied();

private:
    Body m_body = Body::Busy;
    QList<CashFlowData> m_rows;
};
