#pragma once

#include <QWidget>
#include <functional>

class VelkoButton;

// The no-network page with its try-again button; without a retry action the button is grey and inert.
class NoInternetDialog : public QWidget
{
    Q_OBJECT
public:
    explicit NoInternetDialog(std::function<void()> retry = {}, QWidget *parent = nullptr);
    VelkoButton *retryButton() const { return m_retry; }

private:
    VelkoButton *m_retry;
};
