/*
 * Shows texts of which one can be selected, and hands back the selected index on submit. The
 * constructor builds the list and buttons, rowUI() colours the rows from m_selected, and choose()
 * opens the dialog and checks its answer against the texts.
 */
#include "itemmaster/CustomListDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/dialogs/ChoiceListParts.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CustomListDialog::CustomListDialog(
    const QStringList &texts, int selected, const QString &title, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_selected(selected)
    , m_list(new QListWidget)
{
    const VelkoTheme &t = ColorHelper::theme();
    auto *l = AlertParts::titledColumn(this, title, context, 1 / 2.5, 8);
    m_list->setFont(ColorHelper::font(18));
    m_list->setFrameShape(QFrame::NoFrame);
    // The selected row shows in the main colour, not by the list's own selection look.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setStyleSheet(QStringLiteral("QListWidget{background:transparent;outline:none;}"
                                         "QListWidget::item{min-height:52px;padding:0 16px;border-bottom:1px solid %1;}")
                              .arg(t.divider.name()));
    m_list->addItems(texts);
    ChoiceListParts::fitRows(m_list, int(texts.size()));
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // Stored before the repaint, because rowUI() compares each row with m_selected.
        m_selected = m_list->row(item);
        rowUI();
    });
    l->addWidget(m_list);
    const ChoiceListParts::Buttons buttons = ChoiceListParts::addButtons(l, this);
    m_close = buttons.close;
    m_submit = buttons.submit;
    // Sends m_selected as it stands at the click. If the caller passed -1 and no row was tapped,
    // -1 goes out and choose() turns it into none.
    connect(m_submit, &QPushButton::clicked, this, [this] { VelkoDialog::finish(this, m_selected); });
    rowUI();
}

void CustomListDialog::rowUI()
{
    const QColor main = ColorHelper::color(ColorHelper::BASECLR);
    const QColor plain = ColorHelper::theme().text;
    // Every row is coloured again, so the one selected before goes back to plain. An index outside
    // the list colours no row.
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setForeground(i == m_selected ? main : plain);
}

QCoro::Task<std::optional<int>> CustomListDialog::choose(
    QWidget *context, QStringList texts, int selected, QString title)
{
    auto *part = new CustomListDialog(texts, selected, title, context);
    const std::optional<QVariant> answer = co_await velkoAlert::openAlertDialog(context, part);
    if (!answer || answer->typeId() != QMetaType::Int)
        co_return std::nullopt;
    const int index = answer->toInt();
    // With three texts, 0 to 2 pass and -1 or 3 gives none.
    if (index < 0 || index >= texts.size())
        co_return std::nullopt;
    co_return index;
}
