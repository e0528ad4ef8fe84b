#pragma once

#include "online/RiderDialogState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QAbstractButton;
class QPushButton;
class ScreenWatch;
class VelkoTextField;

// The rider's mask check and body temperature for a Zomato order ready for pick-up. Closes with
// nothing: once the temperature was taken, from its close button or a tap outside.
class RiderDialog : public QWidget
{
    Q_OBJECT
public:
    RiderDialog(QString orderNo, QString phone, QWidget *context = nullptr, QWidget *parent = nullptr);

    static QCoro::Task<void> open(QWidget *context, QString orderNo, QString phone);

    RiderDialogState &state() { return m_state; }
    QAbstractButton *maskSwitch() const { return m_switch; }
    VelkoTextField *temperatureField() const { return m_temp; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *submitButton() const { return m_submit; }

    QCoro::Task<void> updateData();

private:
    void fitScreen(QSize screen);

    RiderDialogState m_state;
    ScreenWatch *m_watch;
    QAbstractButton *m_switch = nullptr;
    VelkoTextField *m_temp = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_submit = nullptr;
};
