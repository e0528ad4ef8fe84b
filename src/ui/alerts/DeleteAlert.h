#pragma once

#include <QWidget>

class QPushButton;

// Asks before deleting or cancelling; closes with "yes" or "no". Callers act only on "yes".
class DeleteAlert : public QWidget
{
    Q_OBJECT
public:
    DeleteAlert(const QString &title, const QString &message, QWidget *context = nullptr, QWidget *parent = nullptr);
    QPushButton *yesButton() const { return m_yes; }
    QPushButton *noButton() const { return m_no; }

private:
    QPushButton *m_yes;
    QPushButton *m_no;
};
