#pragma once

#include <QWidget>

class VelkoButton;
class VelkoForm;
class VelkoTextField;

// Asks the service to send the outlet's password to its e-mail address.
class OutletForgotPwd : public QWidget
{
    Q_OBJECT
public:
    explicit OutletForgotPwd(QWidget *context = nullptr, QWidget *parent = nullptr);
    VelkoTextField *emailField() const { return m_email; }
    void submit();

private:
    void forgotPwd();
    QString m_value;
    bool m_busy = false;
    VelkoForm *m_form;
    VelkoTextField *m_email;
    VelkoButton *m_submit;
};
