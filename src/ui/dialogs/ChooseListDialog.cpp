/*
 * Shows a list of texts and hands back the index of the marked one. Clicks, Enter and Space all
 * lead to choose, which stores the index in m_selected and redraws the marks through rowUI. submit
 * finishes the dialog with that index, and open turns the answer into an optional.
 */
#include "ui/dialogs/ChooseListDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/dialogs/ChoiceListParts.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ChooseListDialog::ChooseListDialog(
    const QStringList &entries, int selected, const QString &title, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_selected(selected)
    , m_list(new QListWidget)
{
    auto *l = AlertParts::titledColumn(this, title, context, 1 / 2.5, 8);
    m_list->setObjectName(QStringLiteral("chooseListRows"));
    ChoiceListParts::keyedList(m_list);
    m_list->installEventFilter(this);
    for (const QString &entry : entries) {
        auto *item = new QListWidgetItem(entry, m_list);
        item->setTextAlignment(Qt::AlignCenter);
    }
    ChoiceListParts::fitRows(m_list, int(entries.size()));
    ChoiceListParts::onChosen(m_list, this, [this](int row) { choose(row); });
    l->addWidget(m_list);
    const ChoiceListParts::Buttons buttons = ChoiceListParts::addButtons(l, this);
    buttons.close->setObjectName(QStringLiteral("chooseListClose"));
    buttons.submit->setObjectName(QStringLiteral("chooseListSubmit"));
    ChoiceListParts::underlineFocus(buttons);
    connect(buttons.submit, &QPushButton::clicked, this, &ChooseListDialog::submit);
    // Comes after the rows are added, since it styles the items that exist.
    rowUI();
}

bool ChooseListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (ChoiceListParts::isSpaceOn(m_list, watched, event)) {
        choose(m_list->currentRow());
        // Stops Space here, before the list handles the key itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ChooseListDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_list->setFocus(Qt::OtherFocusReason);
    // item() gives null for an index outside the list, such as -1, and then no row is made
    // current.
    if (m_list->item(m_selected))
        m_list->setCurrentRow(m_selected);
}

void ChooseListDialog::choose(int row)
{
    // currentRow() is -1 when the list has no current row, so Space then changes nothing.
    if (row < 0 || row >= m_list->count())
        return;
    m_selected = row;
    rowUI();
}

void ChooseListDialog::submit()
{
    VelkoDialog::finish(this, m_selected);
}

void ChooseListDialog::rowUI()
{
    ChoiceListParts::showChosen(m_list, [this](int row) { return row == m_selected; });
}

QCoro::Task<std::optional<int>> ChooseListDialog::open(
    QWidget *context, const QStringList &entries, int selected, const QString &title)
{
    const std::optional<QVariant> v
        = co_await velkoAlert::openAlertDialog(context, new ChooseListDialog(entries, selected, title, context));
    // submit hands over an int, so anything else counts as closed. An unchanged index still comes
    // back as an answer.
    if (!v || v->typeId() != QMetaType::Int)
        co_return std::nullopt;
    co_return v->toInt();
}
