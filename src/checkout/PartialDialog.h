#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class PlaceOrderProvider;
class QLabel;
class ScreenWatch;
class VelkoButton;
class VelkoForm;
class VelkoTextField;

// Asks how much of the bill is paid now; the callers check the amount against the bill.
class PartialDialog : public QWidget
{
    Q_OBJECT
public:
    // `amount` pre-fills the field (the part already paid of an order being changed).
    PartialDialog(const QString &payAmt, std::optional<QString> amount, const PlaceOrderProvider &provider,
        QWidget *context = nullptr, QWidget *parent = nullptr);

    // The typed amount; none when closed without submitting.
    static QCoro::Task<std::optional<QString>> open(
        QWidget *context, const QString &payAmt, std::optional<QString> amount, const PlaceOrderProvider &provider);

    QLabel *totalLine() const { return m_total; }
    VelkoTextField *amountField() const { return m_field; }
    VelkoButton *submitButton() const { return m_submit; }

private:
    void fitScreen(QSize screen);
    void submit();

    ScreenWatch *m_watch;
    QLabel *m_total = nullptr;
    VelkoForm *m_form = nullptr;
    VelkoTextField *m_field = nullptr;
    VelkoButton *m_submit = nullptr;
};
