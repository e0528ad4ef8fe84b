#pragma once

#include <QWidget>

class QPushButton;

// Asks before leaving the application; can park a counter cart on the way out. Closes with "exit",
// or with no result when the application stays.
class ExitAppAlert : public QWidget
{
    Q_OBJECT
public:
    explicit ExitAppAlert(const QString &orderAction, QWidget *context = nullptr, QWidget *parent = nullptr);
    void addCartToQueue();

    // nullptr when the cart cannot be parked (empty, or a dine-in order).
    QPushButton *queueButton() const { return m_queue; }
    QPushButton *noButton() const { return m_no; }
    QPushButton *yesButton() const { return m_yes; }

private:
    QPushButton *m_queue = nullptr;
    QPushButton *m_no;
    QPushButton *m_yes;
};
