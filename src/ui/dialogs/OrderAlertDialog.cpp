/*
 * Builds a notice whose parts depend on what has arrived, and closes it with a different string
 * for each button. Pending online orders add a message and the red check button, a new table order
 * adds a message and a button of its own, and the later button is there in either case. open()
 * shows the dialog and hands the chosen string to the caller.
 */
#include "ui/dialogs/OrderAlertDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

OrderAlertDialog::OrderAlertDialog(int pendingCount, bool newTableOrder, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    AlertParts::fitWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(24, 24, 24, 20);
    l->setSpacing(16);
    if (pendingCount > 0)
        l->addWidget(AlertParts::message(tr_("pending_online_orders")));
    if (newTableOrder) {
        l->addWidget(AlertParts::message(tr_("you_have_new_table_order")));
        m_table = new VelkoButton(
            tr_("pending_table_order"), [this] { VelkoDialog::finish(this, QStringLiteral("pelmo_order")); }, 0,
            nullptr, true, true);
        m_table->setObjectName(QStringLiteral("orderAlertTable"));
        l->addWidget(m_table);
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // Without online orders m_check stays null, and checkButton() with it: for pendingCount 0 and
    // newTableOrder true the row holds the later button alone, at full width.
    if (pendingCount > 0) {
        m_check = new VelkoButtonRed(
            tr_("check_orders").toUpper(), [this] { VelkoDialog::finish(this, QStringLiteral("yes")); }, 0, true);
        row->addWidget(m_check, 1);
    }
    m_later = new VelkoButton(
        tr_("later").toUpper(), [this] { VelkoDialog::finish(this, QStringLiteral("no")); }, 0, nullptr, true, true);
    row->addWidget(m_later, 1);
    l->addLayout(row);
}

QCoro::Task<std::optional<QString>> OrderAlertDialog::open(QWidget *context, int pendingCount, bool newTableOrder)
{
    co_return velkoAlert::asText(
        co_await velkoAlert::openAlertDialog(context, new OrderAlertDialog(pendingCount, newTableOrder, context)));
}
