#pragma once

#include <QWidget>

class VelkoButton;
class VelkoForm;
class VelkoTextField;

// Asks for the day's opening balance; closes with "added" once the service has recorded it.
class OpeningBalanceDialog : public QWidget
{
    Q_OBJECT
public:
    // `change` is kept for the end-of-day screen's change mode; the sign-in paths pass false.
    explicit OpeningBalanceDialog(bool change, QWidget *parent = nullptr);

    VelkoTextField *balanceField() const { return m_field; }
    VelkoButton *submitButton() const { return m_submit; }
    void submit();

private:
    void updateBal();

    bool m_change;
    bool m_sending = false;
    QString m_balance = QStringLiteral("0");
    VelkoForm *m_form;
    VelkoTextField *m_field;
    VelkoButton *m_submit;
};
