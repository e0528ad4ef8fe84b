/*
 * Lays out the offered entries as buttons in a bottom sheet and hands back the name of the one
 * pressed. Each button finishes the sheet with its action, which open() awaits and turns into text
 * for its caller. Nothing is carried out here: the sheet only reports the choice.
 */
#include "history/OrderActionSheet.h"

#include "core/AppLocalizations.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoBtn.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QWidget *sheetButton(QWidget *sheet, const OrderActionRules::Entry &e)
{
    // The click handler holds the sheet weakly, so it does nothing once the sheet is gone. The
    // action is copied as well, because the entry is only a reference and the click comes later.
    QPointer<QWidget> owner(sheet);
    const QString action = e.action;
    const QColor bg = ColorHelper::color(e.danger ? ColorHelper::DARKREDCLR : ColorHelper::BASECLR);
    QWidget *b = velkoBtn::btnUI(
        e.label,
        [owner, action] {
            if (owner)
                VelkoDialog::finish(owner, action);
        },
        bg);
    b->setObjectName(e.action);
    b->setMinimumHeight(48);
    return b;
}

// `perRow` entries to a row, each an equal share; an odd last entry of a two-column grid spans it.
QWidget *sheetRows(QWidget *sheet, const QList<OrderActionRules::Entry> &entries, int perRow)
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(10);
    for (int i = 0; i < entries.size(); ++i) {
        // With three entries, the last has i = 2 and lands alone in row 1, so it spans both
        // columns. With four, the last has i = 3 and shares its row.
        const bool lastAlone = perRow == 2 && i == entries.size() - 1 && i % 2 == 0;
        g->addWidget(sheetButton(sheet, entries.at(i)), i / perRow, i % perRow, 1, lastAlone ? 2 : 1);
    }
    for (int c = 0; c < perRow; ++c)
        g->setColumnStretch(c, 1);
    return w;
}

} // namespace

OrderActionSheet::OrderActionSheet(const OrderActionRules::Offered &offered, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("orderActionSheet"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("more_options"), context ? context : this));
    auto *content = new QWidget;
    auto *c = new QVBoxLayout(content);
    c->setContentsMargins(16, 16, 16, 16);
    c->setSpacing(12);
    c->addWidget(sheetRows(this, offered.orderActions, 2));
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    c->addWidget(rule);
    auto *heading = new QLabel(tr_("print_share_bill"));
    heading->setFont(ColorHelper::font(18, true));
    heading->setWordWrap(true);
    c->addWidget(heading);
    // Passing the list's own size puts all its entries in a single row. An empty list would pass
    // 0, but the division by perRow sits inside the loop over the entries and is then not reached.
    c->addWidget(sheetRows(this, offered.printRow, int(offered.printRow.size())));
    c->addWidget(sheetRows(this, offered.shareRow, int(offered.shareRow.size())));
    auto *scroll = new FitScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    l->addWidget(scroll, 1);
}

// The sheet is built from `offered` before the coroutine first suspends, so the reference is not
// needed while the sheet is open.
QCoro::Task<std::optional<QString>> OrderActionSheet::open(QWidget *context, const OrderActionRules::Offered &offered)
{
    co_return velkoAlert::asText(
        co_await velkoAlert::openBottomSheetDialog(context, new OrderActionSheet(offered, context)));
}
