#pragma once

#include <QWidget>

class AppScope;
class QPushButton;
class VelkoButton;
class VelkoForm;
class VelkoPwd;
class VelkoTextField;

// The administrator sign-in, the first screen of a terminal that is not signed in.
class LoginScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LoginScreen(AppScope &scope, QWidget *parent = nullptr);

    VelkoTextField *userField() const { return m_user; }
    VelkoPwd *passwordField() const { return m_password; }
    VelkoButton *signInButton() const { return m_signIn; }
    void submit();

private:
    void loginOutlet();

    AppScope &m_scope;
    QString m_username, m_pwd;
    bool m_busy = false;
    VelkoForm *m_form;
    VelkoTextField *m_user;
    VelkoPwd *m_password;
    VelkoButton *m_signIn;
};
