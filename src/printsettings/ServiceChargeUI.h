#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class ScreenWatch;
class VelkoButton;
class VelkoButtonRed;
class VelkoTextField;

// The caption of the service charge line on bills and payment dialogs; closes with it once stored.
class ServiceChargeUI : public QWidget
{
    Q_OBJECT
public:
    explicit ServiceChargeUI(const QString &label, QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> open(QWidget *context, const QString &label);
    // The longest caption: it stands beside its amount on one line of the narrowest bill.
    static constexpr int MOST_LENGTH = 17;

    VelkoTextField *field() const { return m_field; }
    VelkoButton *submitButton() const { return m_submit; }
    VelkoButtonRed *cancelButton() const { return m_cancel; }

private:
    void submit();
    void fitScreen(QSize screen);

    ScreenWatch *m_watch;
    VelkoTextField *m_field = nullptr;
    VelkoButton *m_submit = nullptr;
    VelkoButtonRed *m_cancel = nullptr;
};
