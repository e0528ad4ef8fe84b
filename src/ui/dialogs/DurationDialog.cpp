/*
 * Shows a list of texts and hands back the chosen one, or nothing when the choice is unchanged.
 * m_current keeps the text given at opening, while m_chosen starts equal to it and follows choose.
 * submit compares the two through submitResult to decide between finishing with a value and just
 * closing.
 */
#include "ui/dialogs/DurationDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/dialogs/ChoiceListParts.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

DurationDialog::DurationDialog(
    const QStringList &choices, const QString &current, const QString &title, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_choices(choices)
    , m_current(current)
    , m_chosen(current)
    , m_list(new QListWidget)
{
    AlertParts::fitWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 8);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP1(title.isEmpty() ? tr_("select_duration") : title, context));
    ChoiceListParts::keyedList(m_list);
    m_list->installEventFilter(this);
    m_list->addItems(choices);
    // Must follow addItems, since it styles the rows already in the list.
    restyle();
    ChoiceListParts::fitRows(m_list, int(choices.size()));
    ChoiceListParts::onChosen(m_list, this, [this](int row) { choose(row); });
    l->addWidget(m_list);
    const ChoiceListParts::Buttons buttons = ChoiceListParts::addButtons(l, this);
    buttons.close->setObjectName(QStringLiteral("durationClose"));
    buttons.submit->setObjectName(QStringLiteral("durationSubmit"));
    ChoiceListParts::underlineFocus(buttons);
    connect(buttons.submit, &QPushButton::clicked, this, &DurationDialog::submit);
}

bool DurationDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (ChoiceListParts::isSpaceOn(m_list, watched, event)) {
        choose(m_list->currentRow());
        // Stops Space here, before the list handles the key itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DurationDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Gives the list the keyboard at once, so the arrow keys, Enter and Space work without tabbing
    // to it.
    m_list->setFocus(Qt::OtherFocusReason);
}

// With "Week" as current, choosing "Month" gives "Month", and choosing "Week" gives none.
std::optional<QString> DurationDialog::submitResult(const QString &chosen, const QString &current)
{
    // Nothing tapped must not read as a new, empty period.
    if (chosen.isEmpty() || chosen == current)
        return std::nullopt;
    return chosen;
}

void DurationDialog::choose(int row)
{
    // Space with no current row arrives as -1 and is ignored.
    if (row < 0 || row >= m_choices.size())
        return;
    m_chosen = m_choices.at(row);
    restyle();
}

void DurationDialog::submit()
{
    // An unchanged choice closes the dialog as the close button does, so the caller sees no
    // difference.
    const auto result = submitResult(m_chosen, m_current);
    if (result)
        VelkoDialog::finish(this, *result);
    else
        VelkoDialog::pop(this);
}

void DurationDialog::restyle()
{
    // Compares texts, not indexes, so equal entries are all marked, and a current text missing
    // from the list marks none.
    ChoiceListParts::showChosen(m_list, [this](int row) { return m_list->item(row)->text() == m_chosen; });
}

QCoro::Task<std::optional<QString>> DurationDialog::open(
    QWidget *context, const QStringList &choices, const QString &current, const QString &title)
{
    co_return velkoAlert::asText(
        co_await velkoAlert::openAlertDialog(context, new DurationDialog(choices, current, title, context)));
}
