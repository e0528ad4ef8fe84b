#pragma once

#include "itemmaster/MasterFormDialog.h"
#include "itemmaster/MemberScreenState.h"

#include <QCoro/QCoroTask>

class VelkoPwd;
class VelkoTextController;
class VelkoTextField;
class velkoDropDown;

// Creates a cashier or driver account on the service: full name, password, role, address and
// phone. Members are not changed or deleted here. Closes with true once the service took it.
class MemberScreen : public MasterFormDialog
{
    Q_OBJECT
public:
    explicit MemberScreen(QWidget *context, QWidget *parent = nullptr);

    MemberScreenState &state() { return m_state; }
    VelkoTextField *fullNameField() const { return m_fullName; }
    VelkoPwd *passwordField() const { return m_password; }
    velkoDropDown *roleField() const { return m_role; }
    VelkoTextField *addressField() const { return m_address; }
    VelkoTextField *phoneField() const { return m_phone; }
    // The role chooser: a tapped row becomes the role.
    QCoro::Task<void> searchRole();

private:
    MemberScreenState m_state;
    VelkoTextField *m_fullName;
    VelkoPwd *m_password;
    VelkoTextController *m_roleText;
    velkoDropDown *m_role;
    VelkoTextField *m_address;
    VelkoTextField *m_phone;
};
