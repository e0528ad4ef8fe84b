/*
 * Lists the given tables and closes with the one tapped. Every list row carries the index of its
 * table in m_tables, so a tap is resolved through that index and not through the row's text.
 * pick() opens the dialog, waits for it to close and turns the result back into a table.
 */
#include "itemmaster/TableListDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QListWidget>
#include <QVBoxLayout>

TableListDialog::TableListDialog(const QList<TablePojo> &tables, bool showPin, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_tables(tables)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("tableListDialog"));
    auto *l = AlertParts::titledColumn(this, tr_("txt_select_table"), context, 1 / 2.5, 8);
    m_list->setMinimumHeight(240);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral(
        "QListWidget::item { border-bottom: 1px solid palette(mid); padding: 10px; min-height: 32px; }"));
    l->addWidget(m_list);
    rowsUI(showPin);
    auto choose = [this](QListWidgetItem *row) {
        // No row gives -1, which the range test below refuses.
        const int i = row ? row->data(Qt::UserRole).toInt() : -1;
        if (i >= 0 && i < m_tables.size())
            VelkoDialog::finish(this, QVariant::fromValue(m_tables.at(i)));
    };
    connect(m_list, &QListWidget::itemClicked, this, choose);
    // Clicks come through itemClicked, keyboard activation through itemActivated.
    connect(m_list, &QListWidget::itemActivated, this, choose);
    m_list->setFocus();
}

void TableListDialog::rowsUI(bool showPin)
{
    const QFont font = ColorHelper::font(18);
    for (int i = 0; i < m_tables.size(); ++i) {
        const TablePojo &t = m_tables.at(i);
        QString text = t.name.value_or(QString());
        // A table "T4" with PIN "1234" reads "T4    1234"; a missing or empty PIN adds nothing,
        // not even the gap.
        if (showPin && t.pin && !t.pin->isEmpty())
            text += QStringLiteral("    ") + *t.pin;
        auto *row = new QListWidgetItem(text, m_list);
        row->setData(Qt::UserRole, i);
        row->setFont(font);
    }
}

QCoro::Task<std::optional<TablePojo>> TableListDialog::pick(QWidget *context, QList<TablePojo> tables, bool showPin)
{
    const std::optional<QVariant> picked
        = co_await velkoAlert::openAlertDialog(context, new TableListDialog(tables, showPin, context));
    // No value, or one that is not a table, counts as no choice.
    if (!picked || !picked->canConvert<TablePojo>())
        co_return std::nullopt;
    co_return picked->value<TablePojo>();
}
