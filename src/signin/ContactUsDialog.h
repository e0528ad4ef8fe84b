#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class VelkoButton;
class VelkoTextField;

// The support query form, shown when the support chat cannot be opened.
class ContactUsDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ContactUsDialog(QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<void> open(QWidget *context);

    VelkoTextField *field() const { return m_field; }
    VelkoButton *submitButton() const { return m_submit; }

private:
    void submit();
    VelkoTextField *m_field;
    VelkoButton *m_submit;
    bool m_busy = false;
};
