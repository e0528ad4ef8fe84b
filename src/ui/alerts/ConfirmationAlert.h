#pragma once

#include <QString>
#include <QWidget>

class VelkoButton;
class VelkoGRAYButton;

// Asks yes or no; closes its dialog with "yes" or "no". Callers act only on "yes".
class ConfirmationAlert : public QWidget
{
    Q_OBJECT
public:
    ConfirmationAlert(const QString &title, const QString &message, const QString &yesLabel = {},
        const QString &noLabel = {}, QWidget *context = nullptr, QWidget *parent = nullptr);
    VelkoButton *yesButton() const { return m_yes; }
    VelkoGRAYButton *noButton() const { return m_no; }

private:
    VelkoButton *m_yes;
    VelkoGRAYButton *m_no;
};
