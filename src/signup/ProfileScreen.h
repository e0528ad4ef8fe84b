/*
 * Holds the profile form together with its values: the fields save into m_state, and submit sends
 * a copy of it.
 */
#pragma once

#include "signup/ProfileScreenState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class VelkoButton;
class VelkoForm;
class VelkoTextField;

// Edits the outlet's name, phone, address and tax number.
class ProfileScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ProfileScreen(AppScope &scope, QWidget *parent = nullptr);
    VelkoForm *form() const { return m_form; }
    VelkoButton *submitButton() const { return m_submit; }
    QCoro::Task<void> submit();

private:
    AppScope &m_scope;
    ProfileScreenState m_state;
    VelkoForm *m_form;
    VelkoButton *m_submit;
    // Set while an update is pending, so that a second submit returns at once.
    bool m_busy = false;
};
