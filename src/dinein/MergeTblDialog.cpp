/*
 * Lets the user tick tables and merges them into the order of a running table. The candidates are
 * read once, when the dialog is built, and list row i stands for entry i of that list throughout,
 * so the rows must not be sorted or removed on their own. A tap changes the set of chosen ids and
 * repaints its row; submitting runs the merge in the database and closes the dialog only when it
 * succeeds.
 */
#include "dinein/MergeTblDialog.h"

#include "core/AppLocalizations.h"
#include "kitchen/KitchenHelper.h"
#include "orders/DBTable.h"
#include "ui/alerts/AlertParts.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QListWidget>
#include <QVBoxLayout>

MergeTblDialog::MergeTblDialog(
    const QString &tableId, const QString &tableName, const QString &orderId, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_tableId(tableId)
    , m_orderId(orderId)
    , m_tables(DBTable::getTableMerge(tableId))
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("mergeTblDialog"));
    AlertParts::fitWidth(this, context, 1 / 2.5);
    auto *l = AlertParts::barColumn(this, tr_("merge_table") + QLatin1Char('\n') + tableName, context);
    m_list->setMinimumHeight(240);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setIconSize(QSize(VelkoIcons::MARK_SIZE, VelkoIcons::MARK_SIZE));
    // The check mark shows the choice; a highlighted row would hide its text.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setStyleSheet(QStringLiteral(
        "QListWidget::item { border-bottom: 1px solid palette(mid); padding: 10px; min-height: 32px; }"));
    for (int i = 0; i < m_tables.size(); ++i) {
        const TablePojo &t = m_tables.at(i);
        // Passing the list as parent appends the item at once, which is why paintRow(i) can
        // already find it.
        auto *row = new QListWidgetItem(t.name.value_or(QString()) + QStringLiteral(" (")
                + t.status.value_or(QString()).toUpper() + QLatin1Char(')'),
            m_list);
        row->setFont(ColorHelper::font(18));
        paintRow(i);
    }
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *row) { toggle(m_list->row(row)); });
    l->addWidget(m_list);
    auto *foot = new QVBoxLayout;
    foot->setContentsMargins(16, 8, 16, 16);
    foot->addWidget(new VelkoButton(tr_("btn_submit"), [this] { submitClick(); }));
    l->addLayout(foot);
}

void MergeTblDialog::toggle(int row)
{
    if (row < 0 || row >= m_tables.size())
        return;
    const QString id = m_tables.at(row).id;
    // remove() returns true when the id was in the set, so one call both tests and clears it;
    // otherwise the id is added. Two taps on a row leave it unchosen again.
    if (!m_selected.remove(id))
        m_selected.insert(id);
    paintRow(row);
}

void MergeTblDialog::paintRow(int row)
{
    QListWidgetItem *item = m_list->item(row);
    const bool on = m_selected.contains(m_tables.at(row).id);
    if (!on) {
        // An invalid value clears the role, so the row returns to the list's default text colour.
        item->setData(Qt::ForegroundRole, QVariant());
        item->setIcon(QIcon());
        return;
    }
    const QColor color = ColorHelper::color(ColorHelper::BASECLR);
    item->setForeground(color);
    item->setIcon(VelkoIcons::icon(VelkoIcons::CheckOn, color, VelkoIcons::MARK_SIZE));
}

void MergeTblDialog::submitClick()
{
    // Walking the tables instead of the set gives the ids in the order shown, as a QSet has no
    // fixed order.
    QStringList ids;
    for (const TablePojo &t : std::as_const(m_tables))
        if (m_selected.contains(t.id))
            ids << t.id;
    if (ids.isEmpty()) {
        VelkoAlert::customAlert(tr_("txt_alert"), tr_("plz_select_merge_table"), this);
        return;
    }
    // The orders on the chosen tables are read in the merge's transaction, so none starts between;
    // their kitchen cards join this order's in it.
    const auto kitchen = [this](const QStringList &merged) {
        // With no merged orders there are no kitchen cards to join, which counts as success. A
        // failed join returns false to mergeTables().
        return merged.isEmpty() || KitchenHelper::mergeOrders(merged, m_orderId).has_value();
    };
    // On failure the dialog stays open with the ticks kept, so the same choice can be submitted
    // again.
    if (!DBTable::mergeTables(ids.join(QLatin1Char(',')), m_tableId, m_orderId, kitchen)) {
        VelkoAlert::customAlert(tr_("txt_alert"), tr_("api_catch_error_msg"), this);
        return;
    }
    VelkoDialog::finish(this, QStringLiteral("merged"));
}

// Parameters are held by value because the coroutine is suspended while the dialog is open.
QCoro::Task<std::optional<QString>> MergeTblDialog::open(
    QWidget *context, QString tableId, QString tableName, QString orderId)
{
    co_return velkoAlert::asText(
        co_await velkoAlert::openAlertDialog(context, new MergeTblDialog(tableId, tableName, orderId, context)));
}
