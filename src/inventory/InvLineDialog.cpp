/*
 * Provides the frame shared by the stock line dialogs: a scrolling form, a title bar with its
 * actions, and builders for the fields that a derived dialog places in the form. The derived
 * dialog supplies collect(), problems() and line(). Each edit collects the texts again; a confirm
 * collects, shows the problems and, if there are none, finishes with the line, while a removal
 * finishes with the delete text. Enter confirms, also from the comment, and Space opens the picker
 * of a date field.
 */
#include "inventory/InvLineDialog.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

InvLineDialog::InvLineDialog(bool edit, QString deleteText, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_edit(edit)
    , m_deleteText(std::move(deleteText))
    , m_context(context)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto *scroll = new FitScrollArea;
    m_scroll = scroll;
    auto *form = new QWidget;
    m_body = new QVBoxLayout(form);
    m_body->setContentsMargins(20, 16, 20, 20);
    m_body->setSpacing(8);
    scroll->setWidget(form);
    l->addWidget(scroll, 1);
    m_watch = new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); });
    m_watch->setFallback(context);
    // Sets the width limits at once rather than waiting for the watch to call back.
    fitScreen(m_watch->screen());
}

void InvLineDialog::addTitleBar(const QString &title)
{
    QList<QWidget *> actions;
    // Only an existing line can be deleted, so a new one gets the confirm action alone.
    if (m_edit) {
        m_delete = velkoAppBar::barAction(VelkoIcons::Delete, QStringLiteral("deleteIcon"), [this] { remove(); });
        actions.append(m_delete);
    }
    m_confirm = velkoAppBar::barAction(VelkoIcons::Check, QStringLiteral("doneIcon"), [this] { confirm(); });
    actions.append(m_confirm);
    // The cast holds because the constructor installs a QVBoxLayout; position 0 puts the bar above
    // the scroll area.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, velkoAppBar::velkoAP2(title, m_context, actions));
}

// The child widgets are deleted later, by the QWidget destructor, when the members of this class
// are already gone.
InvLineDialog::~InvLineDialog()
{
    // The fields are going: nothing may filter their events any more.
    m_pickers.clear();
    m_comment = nullptr;
}

// Keeps 32 pixels of the screen width free under both limits: on a screen 360 wide neither the
// minimum nor the maximum exceeds 328.
void InvLineDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    setMinimumWidth(int(qMin(DimenHelper::minDialogWidth(s), s.width() - 32)));
    setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
}

VelkoTextField *InvLineDialog::quantityField(const QString &value)
{
    VelkoTextField::Options o;
    o.val = value;
    o.hintTxt = tr_("txt_qty");
    o.maxLine = 1;
    o.textInputType = Qt::ImhDigitsOnly;
    o.inputFormatter = new DigitsOnlyValidator;
    // A whole count within the range a stock line may move: more is refused with its message,
    // never stored as a rounded giant.
    o.amount = AmountInput::quantity();
    o.autofocus = true;
    // The new text is ignored here because edited() collects all fields afresh.
    o.onChange = [this](const QString &) { edited(); };
    auto *f = new VelkoTextField(tr_("enter_qty"), std::move(o));
    f->setObjectName(QStringLiteral("quantity"));
    f->frame()->reserveErrorLine();
    m_quantityField = f;
    return f;
}

VelkoTextField *InvLineDialog::dateField(
    const char *labelKey, const char *hintKey, const QString &text, std::function<void()> pick)
{
    VelkoTextField::Options o;
    o.val = text;
    o.hintTxt = tr_(hintKey);
    o.maxLine = 1;
    o.isReadOnly = true;
    o.suffixIcon = VelkoIcons::Calendar;
    // Copied, not moved, since the original goes into m_pickers below; a tap and the Space key
    // thus run the same function.
    o.onClick = pick;
    auto *f = new VelkoTextField(tr_(labelKey), std::move(o));
    f->setObjectName(QString::fromLatin1(labelKey));
    f->editor()->setCursor(Qt::PointingHandCursor);
    f->editor()->installEventFilter(this);
    m_pickers.append({f->editor(), std::move(pick)});
    return f;
}

VelkoTextField *InvLineDialog::priceField(const QString &label, const char *hintKey, const QString &value)
{
    VelkoTextField::Options o;
    o.val = value;
    o.hintTxt = tr_(hintKey);
    o.maxLine = 1;
    // Junk (a sign, a letter, a second point) is refused with its message, never filtered into
    // another price.
    o.amount = AmountInput::money();
    o.onChange = [this](const QString &) { edited(); };
    auto *f = new VelkoTextField(label, std::move(o));
    f->setObjectName(QStringLiteral("price"));
    return f;
}

VelkoTextField *InvLineDialog::textField(const char *labelKey, const char *hintKey, const QString &value)
{
    VelkoTextField::Options o;
    o.val = value;
    o.hintTxt = tr_(hintKey);
    o.maxLine = 1;
    o.onChange = [this](const QString &) { edited(); };
    auto *f = new VelkoTextField(tr_(labelKey), std::move(o));
    f->setObjectName(QString::fromLatin1(labelKey));
    return f;
}

VelkoTextField *InvLineDialog::commentField(const QString &value)
{
    VelkoTextField::Options o;
    o.val = value;
    o.hintTxt = tr_("txt_comment");
    o.minLine = 1;
    o.maxLine = 3;
    o.onChange = [this](const QString &) { edited(); };
    auto *f = new VelkoTextField(tr_("enter_comment"), std::move(o));
    f->setObjectName(QStringLiteral("comment"));
    f->frame()->reserveErrorLine();
    // The editor is kept for eventFilter(), which compares it with the sender of a key, and the
    // field for showing its message.
    m_comment = f->editor();
    m_comment->installEventFilter(this);
    m_commentField = f;
    return f;
}

QWidget *InvLineDialog::unitChoice(
    const QList<Unit> &units, const QString &selected, std::function<void(const QString &)> choose)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("unitChoice"));
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 4, 0, 4);
    l->setSpacing(0);
    auto *caption = new QLabel(tr_("select_unit"));
    caption->setFont(ColorHelper::font(16));
    caption->setWordWrap(true);
    l->addWidget(caption);
    for (const Unit &unit : units) {
        auto *radio = new VelkoRadio(unit.first == selected, unit.second, 18, nullptr);
        // `id` and `choose` are captured by value, because the click comes long after `units` and
        // the arguments are gone.
        connect(radio, &VelkoRadio::clicked, this, [this, radio, id = unit.first, choose] {
            // m_radios is read at the time of the click, so radios added after this one are
            // cleared too.
            for (VelkoRadio *r : m_radios)
                r->setSelected(r == radio);
            if (choose)
                choose(id);
        });
        m_radios.append(radio);
        l->addWidget(radio);
    }
    return box;
}

namespace {
// An empty key clears the message; a field the dialog never built is skipped.
void invLineMessage(VelkoTextField *field, const QString &key)
{
    if (field)
        field->frame()->setError(key.isEmpty() ? QString() : tr_(qPrintable(key)));
}
} // namespace

// Judges what was last collected, so collect() has to run first, as both callers see to.
void InvLineDialog::showProblems()
{
    const Problems p = problems();
    invLineMessage(m_quantityField, p.quantity);
    invLineMessage(m_commentField, p.comment);
}

void InvLineDialog::edited()
{
    collect();
    // A message shown by a confirm goes as soon as the entry is mended.
    if (m_checked)
        showProblems();
}

void InvLineDialog::confirm()
{
    collect();
    // Set even when the confirm is then refused: from now on edited() refreshes the messages,
    // whereas typing before the first confirm shows none.
    m_checked = true;
    showProblems();
    // Two separate tests: problems() covers the collected values, refusedIn() the entries a field
    // itself turns down, such as a price with a letter in it.
    if (problems().any() || VelkoTextField::refusedIn(this))
        return;
    dropFocus();
    // line() relies on the collect() above.
    VelkoDialog::finish(this, line());
}

void InvLineDialog::remove()
{
    if (!m_edit)
        return;
    dropFocus();
    // The caller tells a removal from a confirm by this value: the delete text here, the line
    // there.
    VelkoDialog::finish(this, m_deleteText);
}

void InvLineDialog::dropFocus()
{
    // There may be no focused child at all, hence the test.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

void InvLineDialog::keyPressEvent(QKeyEvent *e)
{
    // A one-line field leaves Enter to the form around it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Accepted so that the key does not travel on to the parent widget.
        e->accept();
        confirm();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Sees the keys of the comment editor and the date editors before they do. Returning true consumes
// the key; anything else goes on to its editor.
bool InvLineDialog::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Shift+Enter is let through, so the comment can still take a line break, while plain
        // Enter confirms.
        if (o == m_comment && enter && !(k->modifiers() & Qt::ShiftModifier)) {
            confirm();
            return true;
        }
        for (const auto &[editor, pick] : m_pickers) {
            // Date fields are read-only, so Space has no text to enter and can open the picker for
            // keyboard users.
            if (o == editor && k->key() == Qt::Key_Space) {
                pick();
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}
