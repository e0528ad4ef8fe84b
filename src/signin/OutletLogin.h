#pragma once

#include "catalog/RestaurantPojo.h"

#include <QWidget>
#include <functional>

class AppScope;
class VelkoButton;
class VelkoForm;
class VelkoPwd;
class VelkoTextField;

// The password of one outlet. With a callback it only checks the password for its caller, which
// closes the dialog; without one it signs the terminal in to the outlet. A record without a user
// name (a terminal signed in by device code knows only its cashier's) asks for that too.
class OutletLogin : public QWidget
{
    Q_OBJECT
public:
    OutletLogin(RestaurantPojo outlet, std::function<void()> callback = {}, AppScope *scope = nullptr,
        QWidget *context = nullptr, QWidget *parent = nullptr);
    VelkoPwd *passwordField() const { return m_password; }
    // Null when the record brought the user name.
    VelkoTextField *userField() const { return m_user; }
    void submit();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void loginOutlet();
    RestaurantPojo m_outlet;
    std::function<void()> m_callback;
    AppScope *m_scope;
    QString m_pwd;
    QString m_username;
    bool m_busy = false;
    VelkoForm *m_form;
    VelkoTextField *m_user = nullptr;
    VelkoPwd *m_password;
    VelkoButton *m_submit;
};
