#pragma once

#include <QWidget>

class QPushButton;

// Confirms clearing a counter cart, or parks it first. Closes with "reset" when the order must be
// reset (parked or confirmed); "no" or a tap outside close it with no result.
class ClearCart : public QWidget
{
    Q_OBJECT
public:
    explicit ClearCart(QWidget *context = nullptr, QWidget *parent = nullptr);
    void addCartToQueue();

    QPushButton *queueButton() const { return m_queue; }
    QPushButton *noButton() const { return m_no; }
    QPushButton *yesButton() const { return m_yes; }

private:
    QPushButton *m_queue;
    QPushButton *m_no;
    QPushButton *m_yes;
};
