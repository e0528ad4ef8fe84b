#pragma once

#include <QWidget>

class AppScope;
class VelkoButton;
class VelkoForm;
class VelkoTextField;

// Signs the terminal in for one staff member with a six-character code from the back-office.
class DeviceCodeLogin : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceCodeLogin(AppScope &scope, QWidget *parent = nullptr);
    VelkoTextField *codeField() const { return m_code; }
    VelkoButton *signInButton() const { return m_signIn; }
    void submit();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void loginDeviceCode();
    void openSyncDialog();
    void back();

    AppScope &m_scope;
    QString m_value;
    bool m_busy = false;
    VelkoForm *m_form;
    VelkoTextField *m_code;
    VelkoButton *m_signIn;
};
