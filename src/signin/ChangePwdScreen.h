/*
 * Puts a password form and two switches over a ChangePwdState, which holds the values and sends
 * the requests. The accessors lend out inner widgets that remain owned by the screen.
 */
#pragma once

#include "signin/ChangePwdState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class QAbstractButton;
class QLabel;
class QWidget;
class VelkoButton;
class VelkoForm;
class VelkoPwd;

// Changes the outlet's or the signed-in cashier's password and sets the sign-in PIN switches.
class ChangePwdScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ChangePwdScreen(AppScope &scope, QWidget *parent = nullptr);

    const ChangePwdState &state() const { return m_state; }
    // 0 is the current password, 1 the new one, 2 its confirmation; the index is not checked.
    VelkoPwd *field(int i) const { return m_fields[i]; }
    VelkoButton *submitButton() const { return m_submit; }
    QAbstractButton *adminSwitch() const { return m_admin; }
    QAbstractButton *cashierSwitch() const { return m_cashier; }
    QString errorText() const;

    QCoro::Task<void> submit();

private:
    void refresh();
    QCoro::Task<void> changePinSetting(bool admin, bool cashier);

    // Kept by reference, so the scope must outlive the screen.
    AppScope &m_scope;
    ChangePwdState m_state;
    VelkoForm *m_form;
    VelkoPwd *m_fields[3] {};
    VelkoButton *m_submit;
    QLabel *m_error;
    QWidget *m_adminRow = nullptr;
    QAbstractButton *m_admin = nullptr;
    QAbstractButton *m_cashier = nullptr;
    bool m_busy = false;
};
