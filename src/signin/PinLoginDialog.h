#pragma once

#include "signin/PinPad.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariant>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// The full-page PIN pad guarding protected actions. Every complete code goes to the caller's
// check, which either closes the dialog with a value or refuses the code.
class PinLoginDialog : public QWidget
{
    Q_OBJECT
public:
    using Check = std::function<void(PinLoginDialog &dialog, const QString &code)>;

    PinLoginDialog(Check check, const QString &subText1, const QString &subText2, const QString &padTitle,
        const QString &appBarTitle = {}, QWidget *parent = nullptr);

    // The check accepted the code: the dialog closes with `value`.
    void closeWith(const QVariant &value);
    // The check refused the code: says so and stays open with the digits as typed.
    void showWrongPin();

    // Shows the pad over `context` and completes true once the code matches the PIN setting
    // `pinKey`; false when the pad is closed. A PIN that is not set never matches.
    static QCoro::Task<bool> askPin(
        QWidget *context, const QString &pinKey, const QString &padTitle, const QString &subText1 = {});

    // Opens the dialog as a full page that the close button or Escape dismisses.
    static QCoro::Task<std::optional<QVariant>> open(QWidget *context, PinLoginDialog *dialog);

    const PinPad &pad() const { return m_pad; }
    QPushButton *digitKey(int digit) const { return m_digits.value(digit); }
    QPushButton *deleteKey() const { return m_delete; }
    QWidget *closeButton() const { return m_close; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void press(QChar digit);
    void removeLast();
    void refresh();

    Check m_check;
    PinPad m_pad;
    QList<QLabel *> m_circles;
    QList<QPushButton *> m_digits;
    QPushButton *m_delete = nullptr;
    QWidget *m_close = nullptr;
    QWidget *m_padArea = nullptr;
};
