/*
 * Builds the card for a running table and turns clicks into the host's callbacks. The constructor
 * first has ActiveTblCells decide what is shown, then lays out the heading columns, the guest
 * line, the action columns and the kitchen progress from top to bottom. Action buttons run their
 * own callback, while a left click elsewhere on the card runs the open action. Each button is
 * named after its text key, which is how cell() finds it again.
 */
#include "dinein/ActiveTblRow.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/host/AppScope.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *activeTblLabel(const QString &text, int size, bool bold, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText); // staff, guest and table names come from the handhelds
    QFont f = ColorHelper::font(size);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

QFrame *activeTblLine(Qt::Orientation o, const QColor &colour, QWidget *parent)
{
    auto *line = new QFrame(parent);
    if (o == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    // The colour is written with its alpha, so a translucent divider colour stays translucent.
    line->setStyleSheet(QStringLiteral("background: %1;").arg(colour.name(QColor::HexArgb)));
    return line;
}

} // namespace

ActiveTblRow::ActiveTblRow(AppScope &scope, const ActiveTablePojo &record, bool sitting, Actions actions,
    std::optional<QColor> divider, QWidget *parent)
    : QFrame(parent)
    , m_actions(std::move(actions))
{
    PlaceOrderProvider &provider = scope.placeOrderProvider();
    // Reads m_actions and not the actions parameter, which has already been moved from. A callback
    // that is set counts as an offered action.
    const ActiveTblActions given {.merge = bool(m_actions.merge),
        .accept = bool(m_actions.accept),
        .pay = bool(m_actions.pay),
        .split = bool(m_actions.split)};
    m_cells = ActiveTblCells::of(record, sitting, given, provider.dineinView(), Platform::clock().now());
    // A divider colour from the caller takes precedence over the theme's. It also colours the
    // border, unless a printed bill calls for the orange one.
    const QColor line = divider.value_or(ColorHelper::theme().divider);
    const QColor frame = m_cells.deepOrangeFrame ? QColor(0xFF, 0x57, 0x22) : line;
    // The name must match the selector in the style sheet below. Selecting by name keeps the
    // border off the labels and buttons inside the card.
    setObjectName(QStringLiteral("activeTblRow"));
    setStyleSheet(
        QStringLiteral("#activeTblRow { border: 2px solid %1; border-radius: 5px; }").arg(frame.name(QColor::HexArgb)));
    setCursor(Qt::PointingHandCursor);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(4, 8, 4, 8);
    auto *c1 = new QVBoxLayout, *c2 = new QVBoxLayout, *c3 = new QVBoxLayout;
    c1->addWidget(activeTblLabel(tr_("txt_token").toUpper(), 13, false, this));
    c1->addWidget(activeTblLabel(record.token.value_or(QString()), 18, true, this));
    // Dereferencing the optional relies on the switch: showStaff is set only for a filled name.
    // The same holds for the pin and the people count below.
    if (m_cells.showStaff)
        c1->addWidget(activeTblLabel(*record.staffName, 13, false, this));
    if (sitting)
        c2->addWidget(activeTblLabel(tr_("txt_sitting"), 13, false, this));
    c2->addWidget(activeTblLabel(m_cells.title, 18, true, this));
    if (m_cells.showPin) {
        QLabel *pin = activeTblLabel(*record.pin, 16, true, this);
        pin->setStyleSheet(QStringLiteral("color: #009688;"));
        c2->addWidget(pin);
    }
    if (m_cells.showPeople)
        c2->addWidget(activeTblLabel(*record.people, 13, false, this));
    c3->addWidget(activeTblLabel(tr_("txt_amount"), 13, false, this));
    c3->addWidget(activeTblLabel(provider.currency() + PrintFormat::setFormat(record.amount), 18, true, this));
    if (!m_cells.elapsed.isEmpty())
        c3->addWidget(activeTblLabel(m_cells.elapsed, 13, false, this));
    // Each column ends in a stretch, so its labels start at the top even if a neighbour has more
    // lines. Equal factors share the width evenly.
    for (QVBoxLayout *c : {c1, c2, c3}) {
        c->addStretch();
        top->addLayout(c, 1);
    }
    column->addLayout(top);
    if (!m_cells.guestLine.isEmpty())
        column->addWidget(activeTblLabel(m_cells.guestLine, 13, false, this));
    if (m_cells.dividerUnderTop)
        column->addWidget(activeTblLine(Qt::Horizontal, line, this));

    auto *actionsRow = new QHBoxLayout;
    actionsRow->setSpacing(0);
    // Adds one button for an action. The text key doubles as object name, so renaming a key also
    // changes what cell() must be asked for.
    auto addCell = [&](QVBoxLayout *into, const char *key, const std::function<void()> &run) {
        auto *b = new QPushButton(tr_(key), this);
        b->setObjectName(QLatin1String(key));
        b->setFlat(true);
        QFont f = ColorHelper::font(14);
        f.setBold(true);
        b->setFont(f);
        b->setMinimumHeight(48);
        // The callback is copied into the connection. An empty one has to be tested, because
        // calling an empty std::function throws.
        connect(b, &QPushButton::clicked, this, [run] {
            if (run)
                run();
        });
        into->addWidget(b);
    };
    // Puts a vertical line before every column but the first: three columns give five items in the
    // row, two of them lines, and a single column gives none.
    auto addColumn = [&](QVBoxLayout *c) {
        if (actionsRow->count() > 0)
            actionsRow->addWidget(activeTblLine(Qt::Vertical, line, this));
        actionsRow->addLayout(c, 1);
    };
    if (m_cells.accept) {
        auto *c = new QVBoxLayout;
        addCell(c, "accept_pending_items", m_actions.accept);
        addColumn(c);
    }
    // This column is left out for a sitting; otherwise it holds either the merged names or the
    // buttons.
    if (!sitting) {
        auto *c = new QVBoxLayout;
        if (m_cells.mergedTable) {
            c->addWidget(activeTblLabel(tr_("merged_table"), 13, true, this));
            c->addWidget(activeTblLabel(m_cells.mergedNames, 18, false, this));
        } else {
            // The line belongs to the merge button, so the change button stands alone without a
            // line above it.
            if (m_cells.merge) {
                addCell(c, "merge_table", m_actions.merge);
                c->addWidget(activeTblLine(Qt::Horizontal, line, this));
            }
            addCell(c, "btn_change_table", m_actions.change);
        }
        addColumn(c);
    }
    // Pay and split share one column, and the line between them appears only when both are there.
    if (m_cells.pay || m_cells.split) {
        auto *c = new QVBoxLayout;
        if (m_cells.pay)
            addCell(c, "pay_now", m_actions.pay);
        if (m_cells.pay && m_cells.split)
            c->addWidget(activeTblLine(Qt::Horizontal, line, this));
        if (m_cells.split)
            addCell(c, "split_tbl", m_actions.split);
        addColumn(c);
    }
    column->addLayout(actionsRow);

    // The whole part is left out, its divider included, when there are neither status counts nor
    // pending items.
    if (m_cells.progress) {
        column->addWidget(activeTblLine(Qt::Horizontal, line, this));
        auto *progress = new QVBoxLayout;
        progress->setContentsMargins(4, 8, 4, 8);
        if (!m_cells.statusCells.isEmpty()) {
            auto *row = new QHBoxLayout;
            // Stretches on both sides keep the status labels together in the middle.
            row->addStretch();
            for (const ActiveTblCells::StatusCell &s : m_cells.statusCells) {
                QLabel *l = activeTblLabel(s.text, 13, true, this);
                l->setObjectName(QStringLiteral("status_") + s.status);
                // A status without a colour of its own keeps the label's default look, which also
                // means no extra margin.
                if (const std::optional<QColor> c = ColorHelper::itemStatusColor(s.status))
                    l->setStyleSheet(QStringLiteral("color: %1; margin-left: 5px;").arg(c->name()));
                row->addWidget(l);
            }
            row->addStretch();
            progress->addLayout(row);
        }
        if (m_cells.pendingLine)
            progress->addWidget(activeTblLabel(
                tr_("pending_item_count") + QLatin1Char(':') + QString::number(record.pendingCount), 18, false, this));
        column->addLayout(progress);
    }
}

// Returns null when the card was built without that action.
QPushButton *ActiveTblRow::cell(const char *key) const
{
    return findChild<QPushButton *>(QLatin1String(key));
}

void ActiveTblRow::mousePressEvent(QMouseEvent *e)
{
    // Taken, so the release comes here too.
    e->accept();
}

// Counts as a click only if the left button is let go inside the card, so sliding off before
// releasing cancels it. Enabled buttons handle their own clicks, so pressing one does not open the
// table as well.
void ActiveTblRow::mouseReleaseEvent(QMouseEvent *e)
{
    // The open callback is optional; without it the click is still accepted but does nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_actions.open)
        m_actions.open();
    e->accept();
}
