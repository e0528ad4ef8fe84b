#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class CustomerDetailDialogState;
class QLabel;
class QVBoxLayout;
class VelkoButton;

// What the service knows of one customer's ordering: spending, points, orders, the last order,
// the outlets visited and the favourite dishes. A busy indicator until the figures are there.
class CustomerDetailDialog : public QWidget
{
    Q_OBJECT
public:
    // `currency` stands before every amount; `openDetail` opens the customer's detail screen.
    CustomerDetailDialog(QString phone, QString currency, std::function<void()> openDetail, QWidget *context = nullptr,
        QWidget *parent = nullptr);
    static QCoro::Task<void> open(QWidget *context, QString phone, QString currency, std::function<void()> openDetail);

    CustomerDetailDialogState &state() { return *m_state; }
    bool hasFigures() const { return m_content != nullptr; }
    // The shown texts of the figures, top to bottom (for the boxes: value, then label).
    QStringList shownTexts() const;
    VelkoButton *detailButton() const { return m_detail; }

private:
    void build();
    QWidget *box(const QString &value, const QString &label);
    QWidget *header(const QString &text);
    QLabel *line(const QString &text, bool bold = false);

    QPointer<QWidget> m_context;
    CustomerDetailDialogState *m_state;
    QString m_currency;
    std::function<void()> m_openDetail;
    QVBoxLayout *m_layout;
    QWidget *m_spinner;
    QWidget *m_content = nullptr;
    VelkoButton *m_detail = nullptr;
};
