#pragma once

#include "dinein/StartDineInDialogState.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class PlaceOrderProvider;
class VelkoForm;
class VelkoTextField;

// Asks before a table order starts: the number of guests and, for the terminal's own tables, the
// customer's name and phone and the cashier. Closes with the state's result map.
class StartDineInDialog : public QWidget
{
    Q_OBJECT
public:
    StartDineInDialog(const PlaceOrderProvider &provider, QWidget *context, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QVariantMap>> open(QWidget *context, const PlaceOrderProvider &provider);

    const StartDineInDialogState &state() const { return m_state; }
    VelkoTextField *field(const char *name) const;
    void yesClick();
    // The tap on the cashier field; opens nothing without cashiers.
    void chooseCashier();

private:
    void showCashier();

    StartDineInDialogState m_state;
    VelkoForm *m_form;
    VelkoTextField *m_cashier = nullptr;
    QString m_name, m_phone, m_guests;
    bool m_choosing = false;
};
