#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class QLabel;
class ScreenWatch;
class VelkoButton;
class VelkoForm;
class VelkoTextField;

// Asks for one price: a title (on at most two lines) and the current value in the head, one field
// that takes an amount of money. Submit hands back the text exactly as typed; an empty field (or a
// lone point) shows "empty_price", a text that is no amount its refusal, and the dialog stays. It knows nothing of what the price is for.
class PriceDialog : public QWidget
{
    Q_OBJECT
public:
    PriceDialog(const QString &title, const QString &current, QWidget *context = nullptr, QWidget *parent = nullptr);
    // Modal; a tap outside or the close box gives nothing.
    static QCoro::Task<std::optional<QString>> open(QWidget *context, const QString &title, const QString &current);

    VelkoTextField *field() const { return m_field; }
    VelkoButton *submitButton() const { return m_submit; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *currentLabel() const { return m_current; }

private:
    void fitScreen(QSize screen);
    void submit();

    ScreenWatch *m_watch;
    QLabel *m_title;
    QLabel *m_current;
    VelkoForm *m_form;
    VelkoTextField *m_field;
    VelkoButton *m_submit;
};
