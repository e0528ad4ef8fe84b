/*
 * Builds a card with a question, a yes/no pair and a comment field, and turns the user's answers
 * into a TransferState::Confirmation. ask() opens the card and waits; choose() keeps the flag and
 * the two radios in step; submit() checks the form and closes the card with a map, which ask()
 * unpacks. The map keys written in submit() and read in ask() have to match.
 */
#include "inventory/TSConfirmationDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariantMap>

TSConfirmationDialog::TSConfirmationDialog(const QString &title, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tsConfirmation"));
    // The cap leaves 32 of the screen's width free: on a 360 wide screen a box width of 400
    // becomes 328. Minimum and maximum share the cap, so the minimum cannot push the card past a
    // narrow screen.
    auto *watch = new ScreenWatch(this, [this](QSize screen) {
        const QSizeF s(screen);
        setMinimumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), s.width() - 32)));
        setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
    });
    // Comes before screen() is read for the first widths below.
    watch->setFallback(context);
    const QSizeF s(watch->screen());
    setMinimumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), s.width() - 32)));
    setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));

    auto *l = AlertParts::barColumn(this, title, context);
    auto *scroll = new FitScrollArea;
    m_form = new VelkoForm;
    auto *f = new QVBoxLayout(m_form);
    f->setContentsMargins(20, 16, 20, 20);
    f->setSpacing(10);
    // Yes takes the items' raw materials off this outlet's stock: the question says so.
    auto *question = new QLabel(tr_("transfer_minus_raw_material"));
    question->setObjectName(QStringLiteral("consumeQuestion"));
    question->setFont(ColorHelper::font(16));
    question->setWordWrap(true);
    f->addWidget(question);
    auto *radios = new QHBoxLayout;
    // Marked from the start because m_consume starts as true; the two have to agree, or an
    // untouched form would send the opposite of what it shows.
    m_yes = new VelkoRadio(true, tr_("txt_yes"), 18, [this] { choose(true); });
    m_no = new VelkoRadio(false, tr_("txt_no"), 18, [this] { choose(false); });
    m_yes->setObjectName(QStringLiteral("consumeYes"));
    m_no->setObjectName(QStringLiteral("consumeNo"));
    radios->addWidget(m_yes, 1);
    radios->addWidget(m_no, 1);
    f->addLayout(radios);
    VelkoTextField::Options o;
    o.hintTxt = tr_("enter_comment");
    o.minLine = 3;
    o.maxLine = 7;
    o.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_("empty_comment");
        return std::nullopt;
    };
    m_comment = new VelkoTextField(tr_("txt_comment"), std::move(o));
    m_comment->setObjectName(QStringLiteral("transferComment"));
    f->addWidget(m_comment);
    m_submit = new VelkoButton(tr_("btn_submit"), [this] { submit(); });
    m_submit->setObjectName(QStringLiteral("transferSubmit"));
    f->addWidget(m_submit);
    scroll->setWidget(m_form);
    l->addWidget(scroll, 1);
}

void TSConfirmationDialog::choose(bool consume)
{
    // Both radios are set from the one flag, so tapping the marked one again leaves it marked.
    m_consume = consume;
    m_yes->setSelected(consume);
    m_no->setSelected(!consume);
}

void TSConfirmationDialog::submit()
{
    // A failed check leaves the card open with its input.
    if (!m_form->submit(this))
        return;
    VelkoDialog::finish(this,
        QVariantMap {{QStringLiteral("cmt"), m_comment->text()},
            {QStringLiteral("inv"), m_consume ? QStringLiteral("yes") : QStringLiteral("no")}});
}

QCoro::Task<std::optional<TransferState::Confirmation>> TSConfirmationDialog::ask(QWidget *context, QString title)
{
    if (!context)
        co_return std::nullopt;
    auto *part = new TSConfirmationDialog(title, context);
    const std::optional<QVariant> result = co_await velkoAlert::openAlertDialog(context, part);
    // A result that is not a map counts as no answer at all, not as a "no" to consuming.
    if (!result || result->typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    const QVariantMap m = result->toMap();
    co_return TransferState::Confirmation {
        m.value(QStringLiteral("cmt")).toString(), m.value(QStringLiteral("inv")).toString()};
}
