/*
 * Drives a form of one field and one request. The constructor makes only the shell; build() must
 * follow with the field, button and request, and until then submit() returns at once. After that a
 * click and Enter share submit().
 */
#include "signin/OneFieldDialog.h"

#include "signin/SignInParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

OneFieldDialog::OneFieldDialog(const QString &title, QWidget *context, int spacing, QWidget *parent)
    : QWidget(parent)
    , m_body(SignInParts::dialogShell(this, title, context, spacing))
{ }

void OneFieldDialog::build(
    VelkoTextField *field, const Button &button, Send send, std::optional<QVariant> closeWith, QWidget *above)
{
    m_field = field;
    const int bottomMargin = 0;
    m_submit = new VelkoButton(
        button.label, [this] { submit(); }, bottomMargin, nullptr, button.tall, button.tall);
    m_send = std::move(send);
    m_closeWith = std::move(closeWith);
    if (above)
        m_body->addWidget(above);
    m_body->addWidget(m_field);
    m_body->addWidget(m_submit);
    if (QLineEdit *line = m_field->lineEdit())
        connect(line, &QLineEdit::returnPressed, this, &OneFieldDialog::submit);
}

void OneFieldDialog::submit()
{
    if (m_busy || !m_send || !m_field->validate())
        return;
    m_busy = true;
    m_field->editor()->clearFocus();
    m_field->save();
    // The values travel as parameters because those live in the coroutine frame, while captures
    // would die with the temporary lambda. The QPointer turns null if the dialog is destroyed
    // during the wait.
    [](QPointer<OneFieldDialog> self, Send send, QString text) -> QCoro::Task<void> {
        const bool done = co_await send(std::move(text));
        if (!self)
            co_return;
        // Cleared before the answer is looked at, so a refused request can be sent again.
        self->m_busy = false;
        if (!done)
            co_return;
        if (self->m_closeWith)
            VelkoDialog::finish(self, *self->m_closeWith);
        else
            VelkoDialog::pop(self);
    }(this, m_send, m_field->text());
}
