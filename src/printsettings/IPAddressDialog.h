#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class ScreenWatch;
class VelkoTextField;
class QPushButton;

// Asks the address the handhelds' order server listens on; closes with it as typed.
class IPAddressDialog : public QWidget
{
    Q_OBJECT
public:
    explicit IPAddressDialog(QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> open(QWidget *context);

    VelkoTextField *field() const { return m_field; }
    QPushButton *submitButton() const { return m_submit; }

private:
    void submit();
    void fitScreen(QSize screen);

    ScreenWatch *m_watch;
    VelkoTextField *m_field = nullptr;
    QPushButton *m_submit = nullptr;
};
