#pragma once

#include "history/UpdateOrderState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class AppScope;
class QLabel;
class VelkoButton;
class VelkoCheckBox;

// The returned lines of a server order are picked here (route "UpdateOrder"): the rest's total
// below, and continue goes to the new totals, or, with every line picked, to the cancel of the
// whole order. Closes with "updated" or "cancelled", or nothing through its back arrow.
class UpdateOrderScreen : public QWidget
{
    Q_OBJECT
public:
    UpdateOrderScreen(AppScope &scope, Order_DetailPojo order, QString orderId, QWidget *parent = nullptr);

    const UpdateOrderState &state() const { return m_state; }
    // One row a line, in order; a tap anywhere on it picks or puts back.
    const QList<QWidget *> &rows() const { return m_rows; }
    QLabel *totalLabel() const { return m_total; }
    VelkoButton *continueButton() const { return m_continue; }
    QCoro::Task<void> continueClick();

private:
    void toggle(int row);
    void refresh();
    QCoro::Task<void> cancelWhole();
    void close(const QString &result);

    AppScope &m_scope;
    UpdateOrderState m_state;
    QList<QWidget *> m_rows;
    QList<VelkoCheckBox *> m_ticks;
    QList<QList<QLabel *>> m_texts;
    QLabel *m_total = nullptr;
    VelkoButton *m_continue = nullptr;
    bool m_busy = false;
};
