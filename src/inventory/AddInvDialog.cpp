/*
 * Asks a yes/no question with an optional note and returns the result to an awaiting caller. Both
 * buttons go through answer, which finishes the dialog with a small map; the static ask opens the
 * dialog, waits for that map and unpacks it.
 */
#include "inventory/AddInvDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariantMap>

AddInvDialog::AddInvDialog(
    const QString &message, const QString &noLabel, bool withNote, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    AlertParts::fitWidth(this, context, 1 / 2.5);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(10);
    auto *text = new QLabel(message);
    text->setFont(ColorHelper::font(16));
    text->setWordWrap(true);
    l->addWidget(text);
    // Without a note m_note stays null, which answer and noteField's callers must allow for.
    if (withNote) {
        VelkoTextField::Options o;
        o.hintTxt = tr_("add_a_note");
        o.minLine = 1;
        o.maxLine = 5;
        m_note = new VelkoTextField(tr_("txt_note"), o);
        l->addWidget(m_note);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // The label is only display text: whatever it says, this button reports "no", so callers must
    // remember what their label promised.
    m_no = new VelkoButtonRed(noLabel, [this] { answer(QStringLiteral("no")); });
    m_yes = new VelkoButton(tr_("txt_yes"), [this] { answer(QStringLiteral("yes")); });
    buttons->addWidget(m_no, 1);
    buttons->addWidget(m_yes, 1);
    l->addLayout(buttons);
}

void AddInvDialog::answer(const QString &btn)
{
    // The note comes back with either button; the caller decides what each one does.
    const QString note = m_note ? m_note->text() : QString(u""_qs);
    // The keys "btn" and "note" must match those ask reads, or the answer arrives as empty
    // strings.
    VelkoDialog::finish(this, QVariantMap {{QStringLiteral("btn"), btn}, {QStringLiteral("note"), note}});
}

QCoro::Task<std::optional<AddInvDialog::Answer>> AddInvDialog::ask(
    QWidget *context, QString message, QString noLabel, bool withNote)
{
    // With no widget to open over, the caller gets the same empty result as for a dismissed
    // dialog.
    if (!context)
        co_return std::nullopt;
    auto *part = new AddInvDialog(message, noLabel, withNote, context);
    const std::optional<QVariant> result = co_await velkoAlert::openAlertDialog(context, part);
    // A dialog closed without a button, or with a result of another type, counts as no answer
    // rather than as "no".
    if (!result || result->typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    const QVariantMap m = result->toMap();
    co_return Answer {m.value(QStringLiteral("btn")).toString(), m.value(QStringLiteral("note")).toString()};
}
