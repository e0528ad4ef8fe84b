#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class QPushButton;

// New online or table orders have arrived: "yes" (check the online orders), "pelmo_order" (the
// tables), "no" (later), or nothing when dismissed.
class OrderAlertDialog : public QWidget
{
    Q_OBJECT
public:
    OrderAlertDialog(int pendingCount, bool newTableOrder, QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> open(QWidget *context, int pendingCount, bool newTableOrder);

    QPushButton *checkButton() const { return m_check; }
    QPushButton *laterButton() const { return m_later; }
    QPushButton *tableButton() const { return m_table; }

private:
    QPushButton *m_check = nullptr;
    QPushButton *m_later = nullptr;
    QPushButton *m_table = nullptr;
};
