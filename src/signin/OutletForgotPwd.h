#pragma once

#include "signin/OneFieldDialog.h"

// Asks the service to send the outlet's password to its e-mail address.
class OutletForgotPwd : public OneFieldDialog
{
    Q_OBJECT
public:
    explicit OutletForgotPwd(QWidget *context = nullptr, QWidget *parent = nullptr);
    VelkoTextField *emailField() const { return field(); }
};
