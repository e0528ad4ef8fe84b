/*
 * Builds a one-line or multi-line editor from the options and keeps its text, the controller and
 * the error line in step. Typing enters through edited, which first lets the amount reader refuse
 * the text; what stands goes through accept and follow to the controller and then to onChange.
 * Text set by the program goes through setText, which skips the amount reader. While a refusal is
 * held, validate fails whatever the validator would say.
 */
#include "ui/fields/VelkoTextField.h"

#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/theme/ColorHelper.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QValidator>

namespace {
QString editorSheet(const VelkoTheme &t)
{
    return QStringLiteral("background:transparent;border:none;color:%1;selection-background-color:#009688;")
        .arg(t.text.name());
}
} // namespace

VelkoTextField::VelkoTextField(const QString &label)
    : VelkoTextField(label, Options {})
{ }

VelkoTextField::VelkoTextField(const QString &label, Options options, QWidget *parent)
    : QWidget(parent)
    , m_opt(std::move(options))
    , m_ctrl(m_opt.ctrl)
{
    const VelkoTheme &t = ColorHelper::theme();
    const QFont font = m_opt.txtStyle.value_or(ColorHelper::font(18));
    // A password is always one line, since the masked echo mode belongs to QLineEdit. From here on
    // exactly one of m_line and m_multi is set, and the other methods choose by that.
    const bool multi = !m_opt.isPwd && (m_opt.maxLine > 1 || m_opt.minLine > 1);
    const QString initial = m_ctrl ? m_ctrl->text() : m_opt.val;
    m_accepted = initial;
    // A keyboard type chosen by the caller wins; the numeric one is only the default for amounts.
    if (m_opt.amount && m_opt.textInputType == Qt::ImhNone)
        m_opt.textInputType = Qt::ImhFormattedNumbersOnly;
    QWidget *editor;
    if (multi) {
        m_multi = new QPlainTextEdit(initial);
        m_multi->setFont(font);
        m_multi->setStyleSheet(editorSheet(t));
        m_multi->setPlaceholderText(m_opt.hintTxt);
        m_multi->setReadOnly(m_opt.isReadOnly);
        // Tab walks the form, as from a one-line field; no field takes a tab character.
        m_multi->setTabChangesFocus(true);
        const int lines = qMax(m_opt.minLine, 2);
        // Never below what the editor needs for its frame and scroll bar.
        m_multi->setFixedHeight(qMax(m_multi->minimumSizeHint().height(),
            QFontMetrics(font).lineSpacing() * qMin(lines, qMax(m_opt.maxLine, lines)) + 16));
        // QPlainTextEdit has no maximum length, so the limit is applied after the change. With
        // maxLen 5, "abcdefg" becomes "abcde"; setPlainText enters this handler again, but the cut
        // text now fits, so the nesting ends there. It also resets the cursor, hence the move to
        // the end.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            QString text = m_multi->toPlainText();
            if (m_opt.maxLen > 0 && text.size() > m_opt.maxLen) {
                text.truncate(m_opt.maxLen);
                m_multi->setPlainText(text);
                m_multi->moveCursor(QTextCursor::End);
            }
            edited(text);
        });
        editor = m_multi;
    } else {
        m_line = new QLineEdit(initial);
        m_line->setFont(font);
        m_line->setStyleSheet(editorSheet(t));
        m_line->setPlaceholderText(m_opt.hintTxt);
        m_line->setReadOnly(m_opt.isReadOnly);
        m_line->setMinimumHeight(44);
        m_line->setAlignment(m_opt.txtAlign | Qt::AlignVCenter);
        if (m_opt.isPwd)
            m_line->setEchoMode(QLineEdit::Password);
        if (m_opt.maxLen > 0)
            m_line->setMaxLength(m_opt.maxLen);
        if (m_opt.inputFormatter) {
            m_opt.inputFormatter->setParent(m_line);
            m_line->setValidator(m_opt.inputFormatter);
        }
        // textEdited stays silent on setText, so the program's text does not pass through edited
        // and onChange does not hear it.
        connect(m_line, &QLineEdit::textEdited, this, &VelkoTextField::edited);
        editor = m_line;
    }
    Qt::InputMethodHints hints = m_opt.textInputType;
    if (!m_opt.txtCap)
        hints |= Qt::ImhNoAutoUppercase;
    editor->setInputMethodHints(hints);
    editor->installEventFilter(this);
    // A multi-line editor gets its presses on its viewport, never on itself.
    if (m_multi)
        m_multi->viewport()->installEventFilter(this);

    VelkoDecoration dec = m_opt.suffixIcon ? velkoCustom::velkoBoxDecoration(
                              m_opt.hintTxt, label, *m_opt.suffixIcon, this, !multi, m_opt.iconData, m_opt.preTxt)
                                           : velkoCustom::velkoBoxDecoration(m_opt.hintTxt, label, m_opt.suffix, this,
                                               !multi, m_opt.iconData, m_opt.preTxt);
    m_frame = new VelkoFieldFrame(editor, dec, this);
    // An amount's refusal comes while typing, never under a tap, so its line shows only with it
    // and the dialogs keep their size.
    if (m_opt.validatorFun)
        m_frame->reserveErrorLine();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_frame);

    if (m_ctrl)
        connect(m_ctrl, &VelkoTextController::textChanged, this, [this](const QString &text) {
            // m_syncing marks a change that follow is writing itself; without it the controller's
            // signal would lead back into setText during the user's typing.
            if (!m_syncing && text != this->text())
                setText(text);
        });
}

QString VelkoTextField::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

// The refusal has to go before follow runs, because validate stops at a held refusal. When the
// call comes from the controller, it already holds this text and its setText returns without a
// signal, so nothing loops.
void VelkoTextField::setText(const QString &text)
{
    // The program's text stands.
    accept(text);
    if (m_line)
        m_line->setText(text);
    else
        m_multi->setPlainText(text);
    // Filled for the cashier (a customer found by the search): a message it answers goes.
    follow(text);
}

QWidget *VelkoTextField::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : m_multi;
}

// If "12" was accepted and the next typed text is refused, text() gives the refused text and this
// still gives "12".
QString VelkoTextField::acceptedText() const
{
    return m_refusal.isEmpty() ? text() : m_accepted;
}

VelkoTextField *VelkoTextField::refusedIn(QWidget *root)
{
    if (!root)
        return nullptr;
    for (VelkoTextField *f : root->findChildren<VelkoTextField *>()) {
        // Visibility is judged relative to root, so a field on a hidden tab inside it is passed
        // over, while a root not yet shown itself does not hide its fields.
        if (!f->m_refusal.isEmpty() && f->isVisibleTo(root)) {
            f->m_frame->setError(f->m_refusal);
            f->editor()->setFocus(Qt::OtherFocusReason);
            return f;
        }
    }
    return nullptr;
}

void VelkoTextField::edited(const QString &text)
{
    if (m_opt.amount) {
        const AmountInput::Reading reading = m_opt.amount->read(text);
        if (reading.refused()) {
            m_refusal = reading.message;
            m_frame->setError(m_refusal);
            // Leaves before follow and onChange, so the controller keeps the last text that stood.
            return;
        }
        accept(text);
    }
    follow(text);
    if (m_opt.onChange)
        m_opt.onChange(text);
}

void VelkoTextField::accept(const QString &text)
{
    m_accepted = text;
    // The frame is touched only when a refusal was held. A validator's message is left in place,
    // because follow takes it as the sign to check again.
    if (!m_refusal.isEmpty()) {
        m_refusal.clear();
        m_frame->setError(QString());
    }
}

void VelkoTextField::follow(const QString &text)
{
    if (m_ctrl) {
        m_syncing = true;
        m_ctrl->setText(text);
        m_syncing = false;
    }
    // Rechecks only while a message shows, so a user typing into a fresh field is not met with an
    // error before the first validate.
    if (!m_frame->error().isEmpty() && m_opt.validatorFun)
        validate();
}

// The refusal comes first, so the validator is not asked about a text that does not stand. Without
// a validator the field is valid and its message is cleared.
bool VelkoTextField::validate()
{
    if (!m_refusal.isEmpty()) {
        m_frame->setError(m_refusal);
        return false;
    }
    const std::optional<QString> err = m_opt.validatorFun ? m_opt.validatorFun(text()) : std::nullopt;
    m_frame->setError(err.value_or(QString()));
    return !err;
}

// Hands over the shown text, not acceptedText(), so it relies on validate having passed: that
// fails while a refused amount is on show.
void VelkoTextField::save()
{
    if (m_opt.savelVal)
        m_opt.savelVal(text());
}

QString VelkoTextField::error() const
{
    return m_frame->error();
}

bool VelkoTextField::eventFilter(QObject *o, QEvent *e)
{
    const bool onEditor = o == editor() || (m_multi && o == m_multi->viewport());
    if (onEditor && e->type() == QEvent::MouseButtonPress && m_opt.onClick)
        m_opt.onClick();
    // The press is not consumed, so after onClick the editor still takes the focus and places its
    // cursor.
    return QWidget::eventFilter(o, e);
}

void VelkoTextField::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_opt.autofocus)
        editor()->setFocus(Qt::OtherFocusReason);
}
