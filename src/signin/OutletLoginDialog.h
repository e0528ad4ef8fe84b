#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class VelkoButton;
class VelkoTextField;

// Asks for the outlet password; closes with true once the service accepts it.
class OutletLoginDialog : public QWidget
{
    Q_OBJECT
public:
    explicit OutletLoginDialog(QWidget *parent = nullptr);

    // The admin guard: true at once while askpin is off, else only when the dialog over
    // `context` closes with true.
    static QCoro::Task<bool> guard(QWidget *context);

    VelkoTextField *field() const { return m_field; }
    VelkoButton *submitButton() const { return m_submit; }

private:
    void submit();

    VelkoTextField *m_field;
    VelkoButton *m_submit;
    bool m_busy = false;
};
