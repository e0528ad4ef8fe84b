/*
 * Declares the widget that holds the sign-up form's controls over one SignUpScreenState. The state
 * is a value member, and state() hands it out by reference, so a caller that changes it changes
 * the very values the screen works with.
 */
#pragma once

#include "signup/SignUpScreenState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class QLabel;
class QPushButton;
class VelkoButton;
class VelkoForm;
class VelkoTextController;
class VelkoTextField;

// Registers a new brand; pushed from the sign-in screen.
class SignUpScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SignUpScreen(AppScope &scope, QWidget *parent = nullptr);

    SignUpScreenState &state() { return m_state; }
    VelkoForm *form() const { return m_form; }
    VelkoButton *signUpButton() const { return m_submit; }
    QPushButton *prefixButton() const { return m_prefix; }
    VelkoTextField *cityField() const { return m_cityField; }

    QCoro::Task<void> openTypeDialog();
    QCoro::Task<void> openCountryPicker();
    QCoro::Task<void> getplace();
    QCoro::Task<void> submit();

private:
    void showState();
    // Held by reference, so the scope must outlive this screen.
    AppScope &m_scope;
    SignUpScreenState m_state;
    VelkoForm *m_form;
    VelkoTextController *m_typeCtrl;
    VelkoTextController *m_cityCtrl;
    // Null until the field is created, so cityField() can return null.
    VelkoTextField *m_cityField = nullptr;
    QPushButton *m_prefix;
    VelkoButton *m_submit;
    bool m_busy = false;
};
