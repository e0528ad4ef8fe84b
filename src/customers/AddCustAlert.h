#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class VelkoButton;
class VelkoGRAYButton;

// Asks whether to add a customer after a search found none: true for yes, false for no.
class AddCustAlert : public QWidget
{
    Q_OBJECT
public:
    explicit AddCustAlert(QWidget *context = nullptr, QWidget *parent = nullptr);
    // None when dismissed by a tap outside.
    static QCoro::Task<std::optional<bool>> open(QWidget *context);

    VelkoButton *yesButton() const { return m_yes; }
    VelkoGRAYButton *noButton() const { return m_no; }

private:
    VelkoButton *m_yes;
    VelkoGRAYButton *m_no;
};
