#pragma once

#include "online/DispatchDialogState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class ScreenWatch;
class VelkoRadio;

// Picks the driver who takes an order out, or self delivery. Closes with the choice, or with
// nothing from its close box or a tap outside.
class DispatchDialog : public QWidget
{
    Q_OBJECT
public:
    DispatchDialog(
        QList<Waiter> drivers, const Order_DetailPojo &order, QWidget *context = nullptr, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<DispatchDialogState::Choice>> open(
        QWidget *context, QList<Waiter> drivers, Order_DetailPojo order);

    const DispatchDialogState &state() const { return m_state; }
    // None where the row does not offer it.
    VelkoRadio *selfRadio() const { return m_self; }
    VelkoRadio *viaDriverRadio() const { return m_viaDriver; }
    // The driver rows in list order, shown while no self delivery is chosen.
    const QList<QPushButton *> &driverRows() const { return m_driverRows; }
    QPushButton *doneButton() const { return m_done; }

private:
    void redraw();
    void done();
    void fitScreen(QSize screen);

    DispatchDialogState m_state;
    ScreenWatch *m_watch;
    VelkoRadio *m_self = nullptr;
    VelkoRadio *m_viaDriver = nullptr;
    QWidget *m_drivers = nullptr;
    QList<QPushButton *> m_driverRows;
    QPushButton *m_done = nullptr;
};
