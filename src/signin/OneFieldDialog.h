#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;
class VelkoButton;
class VelkoTextField;

// A small dialog of one field and its submit button under a title bar with a close box. The
// button, and Enter in a one-line field, validates the field, drops the keyboard focus and
// hands the text to the request, one at a time; when the request answers true the dialog closes.
class OneFieldDialog : public QWidget
{
    Q_OBJECT
public:
    // True when done; the request shows its own messages. It must not touch the dialog.
    using Send = std::function<QCoro::Task<bool>(QString text)>;

    VelkoTextField *field() const { return m_field; }
    VelkoButton *submitButton() const { return m_submit; }
    void submit();

protected:
    OneFieldDialog(const QString &title, QWidget *context, int spacing, QWidget *parent);
    struct Button {
        QString label;
        bool tall = false; // 50 high with round corners
    };
    // Lays out `above` (when given), the field and the button; `closeWith` is the value the
    // dialog closes with once the request is done, none for a plain close.
    void build(VelkoTextField *field, const Button &button, Send send, std::optional<QVariant> closeWith = {},
        QWidget *above = nullptr);

private:
    QVBoxLayout *m_body;
    VelkoTextField *m_field = nullptr;
    VelkoButton *m_submit = nullptr;
    Send m_send;
    std::optional<QVariant> m_closeWith;
    bool m_busy = false;
};
