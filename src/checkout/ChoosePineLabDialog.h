#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class QPushButton;

// How the Pine Labs terminal takes the payment: card (1) or UPI (10).
class ChoosePineLabDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ChoosePineLabDialog(QWidget *parent = nullptr);

    // The chosen id; none when dismissed.
    static QCoro::Task<std::optional<int>> open(QWidget *context);

    QList<QPushButton *> rows() const { return m_rows; }

private:
    QList<QPushButton *> m_rows;
};
