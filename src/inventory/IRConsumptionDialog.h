/*
 * Shows the fields for one consumption and owns the IRConsumptionState they edit and through which
 * the booking is sent. The accessors hand out the live state and controls; a unit or modifier
 * changed directly through state() is not painted until showChoices() runs.
 */
#pragma once

#include "inventory/IRConsumptionState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <memory>

class QToolButton;
class QVBoxLayout;
class VelkoCheckBox;
class VelkoForm;
class VelkoRadio;
class VelkoTextController;
class VelkoTextField;

// Books one recipe consumption of a dish; closes with no value, after "recipe_consumption_booked" or by its
// close button.
class IRConsumptionDialog : public QWidget
{
    Q_OBJECT
public:
    IRConsumptionDialog(std::shared_ptr<DishPojo> dish, QWidget *context, QWidget *parent = nullptr);

    static QCoro::Task<void> open(QWidget *context, std::shared_ptr<DishPojo> dish);

    IRConsumptionState &state() { return m_state; }
    QToolButton *doneButton() const { return m_done; }
    VelkoTextField *qtyField() const { return m_qty; }
    VelkoTextField *dateField() const { return m_date; }
    VelkoTextField *commentField() const { return m_comment; }
    const QList<VelkoRadio *> &unitRadios() const { return m_units; }
    const QList<VelkoCheckBox *> &modifierBoxes() const { return m_modifiers; }

private:
    QCoro::Task<void> doneClick();
    QCoro::Task<void> selectDate();
    void showChoices();

    // Held by value, so it dies with the dialog; its own doneClick() notices that after waiting
    // for the reply.
    IRConsumptionState m_state;
    QWidget *m_context = nullptr;
    QToolButton *m_done = nullptr;
    VelkoForm *m_form = nullptr;
    VelkoTextController *m_dateText = nullptr;
    VelkoTextField *m_qty = nullptr;
    VelkoTextField *m_date = nullptr;
    VelkoTextField *m_comment = nullptr;
    QList<VelkoRadio *> m_units;
    QList<VelkoCheckBox *> m_modifiers;
    QList<int> m_modifierIndex; // the dish's modifier behind each box
    // True from opening the date picker until it answers.
    bool m_picking = false;
};
