#pragma once

#include <QWidget>

class VelkoButton;
class VelkoForm;
class VelkoTextField;

// Asks for the day's opening balance, or in the change mode for a new one and its reason; closes
// with "added" once the service has accepted it.
class OpeningBalanceDialog : public QWidget
{
    Q_OBJECT
public:
    // `change`: the end-of-day screen changes the recorded balance, which the field opens at
    // (`current`); the other callers pass false and the field opens at "0".
    explicit OpeningBalanceDialog(bool change, QWidget *parent = nullptr, const QString &current = QString());

    VelkoTextField *balanceField() const { return m_field; }
    // The reason of a change; null in the normal mode.
    VelkoTextField *noteField() const { return m_note; }
    VelkoButton *submitButton() const { return m_submit; }
    void submit();

private:
    void updateBal();

    bool m_change;
    bool m_sending = false;
    QString m_balance = QStringLiteral("0");
    QString m_reason;
    VelkoForm *m_form;
    VelkoTextField *m_field;
    VelkoTextField *m_note = nullptr;
    VelkoButton *m_submit;
};
