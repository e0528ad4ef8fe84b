#pragma once

#include "signin/PinPadWidget.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;
class QToolButton;

// The staff member's passcode page: a title (or "please type your password") over the PIN pad.
// The typed code goes to the caller, which checks it and closes the page; the page never does.
class WaiterLoginDialog : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void(const QString &code)>;

    explicit WaiterLoginDialog(const QString &title, Callback callback, QWidget *parent = nullptr);

    // Shows the page over the window of `context`: the back arrow or Escape closes it empty.
    static QCoro::Task<std::optional<QVariant>> open(QWidget *context, WaiterLoginDialog *dialog);

    const PinPad &pad() const { return m_pad->pad(); }
    QPushButton *digitKey(int digit) const { return m_pad->digitKey(digit); }
    QPushButton *deleteKey() const { return m_pad->deleteKey(); }
    QToolButton *backButton() const { return m_back; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    PinPadWidget *m_pad = nullptr;
    QToolButton *m_back = nullptr;
};
