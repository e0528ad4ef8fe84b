/*
 * Declares a dialog body that callers run through the static open(), awaiting the cashier or
 * nullopt.
 */
#pragma once

#include "orders/Waiter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class QPushButton;

// Picks the cashier who settles a table order. Closes with the highlighted one on save.
class CashierSelection : public QWidget
{
    Q_OBJECT
public:
    CashierSelection(
        QList<Waiter> cashiers, std::optional<Waiter> selected, QWidget *context, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<Waiter>> open(
        QWidget *context, const QList<Waiter> &cashiers, const std::optional<Waiter> &selected);

    QList<QPushButton *> rows() const { return m_rows; }
    std::optional<Waiter> highlighted() const { return m_highlighted; }

private:
    // Passing -1 marks no row and leaves m_highlighted alone.
    void highlight(int row);

    QList<Waiter> m_cashiers;
    std::optional<Waiter> m_highlighted;
    // In the order of m_cashiers, so one index serves both lists.
    QList<QPushButton *> m_rows;
};
