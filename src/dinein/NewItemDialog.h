#pragma once

#include "dinein/NewItemDialogState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QVBoxLayout;

// Shows what will go to the kitchen before a table order's new items are sent. Closes with "add"
// when confirmed.
class NewItemDialog : public QWidget
{
    Q_OBJECT
public:
    NewItemDialog(const QString &title, QWidget *context, QWidget *parent = nullptr);
    // True when the cashier confirmed the sending.
    static QCoro::Task<bool> open(QWidget *context, QString title);

    const NewItemDialogState &state() const { return m_state; }

private:
    QWidget *rowUI(const DishOrderPojo &line);

    NewItemDialogState m_state;
};
