/*
 * Lets the cashier pick a target table and type, per order line, how much of it moves there. The
 * constructor loads tables and lines into m_state, builds the widgets from them and starts
 * fetching an order number and token. Submitting is ignored until those have arrived; it then
 * hands the typed texts to m_state, which does the writes, and the result decides whether the
 * dialog closes or shows a message. The texts are matched to lines by position, so m_fields must
 * keep the order of m_state.lines.
 */
#include "dinein/SplitTblDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "itemmaster/TableListDialog.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Item, quantity and split quantity share a row 50 : 25 : 25.
constexpr int kSplitItemStretch = 2;
constexpr int kSplitQtyStretch = 1;

QLabel *splitCell(const QString &text, bool header)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(ColorHelper::font(header ? 16 : 17, header));
    return label;
}

// The header and every row have a grid of their own, so the columns line up only if all of them
// get the same stretch factors.
void splitColumns(QGridLayout *grid)
{
    grid->setColumnStretch(0, kSplitItemStretch);
    grid->setColumnStretch(1, kSplitQtyStretch);
    grid->setColumnStretch(2, kSplitQtyStretch);
}

} // namespace

SplitTblDialog::SplitTblDialog(const QString &tableId, const QString &orderId, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("splitTblDialog"));
    // Must run before the widgets are built: the table bar and the line list are created only if
    // there is something to show in them.
    m_state.getData(tableId, orderId);
    AlertParts::fitWidth(this, context, 0.5);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto *done = new QToolButton;
    done->setObjectName(QStringLiteral("splitDone"));
    done->setIcon(VelkoIcons::icon(VelkoIcons::TickCircle, Qt::white, 28));
    done->setIconSize(QSize(28, 28));
    done->setMinimumSize(48, 48);
    done->setAutoRaise(true);
    done->setCursor(Qt::PointingHandCursor);
    connect(done, &QToolButton::clicked, this, &SplitTblDialog::submitClick);
    l->addWidget(velkoAppBar::velkoAP2(tr_("split_tbl"), context, {done}));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(12);
    // Without another table there is no bar and no target, and m_tableBar stays null.
    if (!m_state.tables.isEmpty()) {
        m_tableBar = new QPushButton;
        m_tableBar->setObjectName(QStringLiteral("splitTableBar"));
        m_tableBar->setMinimumHeight(48);
        m_tableBar->setCursor(Qt::PointingHandCursor);
        // A button draws its icon on the leading side; reversing the direction puts the arrow at
        // the trailing end, in left-to-right and right-to-left languages alike.
        m_tableBar->setLayoutDirection(Qt::RightToLeft == layoutDirection() ? Qt::LeftToRight : Qt::RightToLeft);
        m_tableBar->setIcon(VelkoIcons::icon(VelkoIcons::ArrowDown, ColorHelper::theme().text, 24));
        m_tableBar->setFont(ColorHelper::font(17));
        connect(m_tableBar, &QPushButton::clicked, this, &SplitTblDialog::chooseTarget);
        body->addWidget(m_tableBar);
        showTarget();
    }
    if (!m_state.lines.isEmpty())
        body->addWidget(itemUI(), 1);
    body->addWidget(new VelkoButton(tr_("btn_submit"), [this] { submitClick(); }));
    l->addLayout(body, 1);

    // The dialog may be closed while the numbers are fetched. They therefore go into a state
    // object living in the coroutine frame, and are copied over only if the dialog still exists.
    // Calling createToken on m_state itself would write into a deleted object in that case.
    [](QPointer<SplitTblDialog> self) -> QCoro::Task<> {
        SplitTblDialogState numbers;
        co_await numbers.createToken();
        if (!self)
            co_return;
        self->m_state.orderNo = numbers.orderNo;
        self->m_state.token = numbers.token;
        // Set last, so a submit that passes the check finds both numbers in place.
        self->m_numbersReady = true;
    }(this);
}

QWidget *SplitTblDialog::itemUI()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("splitLines"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(200);
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *header = new QWidget;
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(splitCell(tr_("item"), true), 0, 0);
    grid->addWidget(splitCell(tr_("txt_qty"), true), 0, 1);
    grid->addWidget(splitCell(tr_("split_qty"), true), 0, 2);
    splitColumns(grid);
    column->addWidget(header);
    for (int i = 0; i < m_state.lines.size(); ++i)
        column->addWidget(rowUI(i));
    column->addStretch(1);
    scroll->setWidget(rows);
    return scroll;
}

QWidget *SplitTblDialog::rowUI(int index)
{
    const DishOrderPojo &line = m_state.lines.at(index);
    auto *row = new QWidget;
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(splitCell(line.dishname.value_or(QString()), false), 0, 0);
    grid->addWidget(splitCell(line.qty.value_or(QString()), false), 0, 1);
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("splitQty"));
    field->setPlaceholderText(tr_("enter_qty"));
    field->setMinimumHeight(44);
    field->setFont(ColorHelper::font(17));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    // The index is captured rather than a reference to the line, because save() writes to the list
    // and may detach it, moving the lines elsewhere. The index stays right since the list is
    // filled once, in the constructor.
    connect(field, &QLineEdit::textChanged, this, [this, field, index](const QString &text) {
        const QString held = SplitTblDialogState::heldQuantity(text, m_state.lines.at(index));
        if (held == text)
            return;
        // Said, or the cashier moves the whole line without knowing.
        ApiResponse::showMsg(tr_("value_capped").arg(held));
        // This triggers textChanged again. For a line of 3, typing 5 sets "3", and the second pass
        // finds "3" unchanged and stops.
        field->setText(held);
    });
    grid->addWidget(field, 0, 2);
    splitColumns(grid);
    // Rows are built in line order, so field i belongs to line i; submitClick relies on it.
    m_fields << field;
    return row;
}

void SplitTblDialog::showTarget()
{
    // Does nothing without a bar or a target, so callers need no check of their own.
    if (m_tableBar && m_state.target)
        m_tableBar->setText(tr_("txt_select_table") + QStringLiteral(":  ") + m_state.target->name.value_or(QString()));
}

void SplitTblDialog::chooseTarget()
{
    // Keeps a second click from opening another table list over the first.
    if (m_choosing)
        return;
    m_choosing = true;
    [](QPointer<SplitTblDialog> self) -> QCoro::Task<> {
        const std::optional<TablePojo> picked = co_await TableListDialog::pick(self, self->m_state.tables);
        if (!self)
            co_return;
        // Reset whether or not a table was picked, or the bar would stay dead after a cancelled
        // choice. A cancelled choice keeps the earlier target.
        self->m_choosing = false;
        if (picked) {
            self->m_state.target = picked;
            self->showTarget();
        }
    }(this);
}

void SplitTblDialog::submitClick()
{
    if (!m_numbersReady)
        return;
    QStringList typed;
    for (const QLineEdit *field : std::as_const(m_fields))
        typed << field->text();
    // Overwrites every line's tempQty, so a new attempt after a failure does not carry over
    // quantities from the previous one.
    m_state.save(typed);
    QString error;
    switch (m_state.submitClick(&error)) {
    case SplitTblDialogState::Submitted::Split:
        VelkoDialog::finish(this, true);
        return;
    case SplitTblDialogState::Submitted::NoQuantity:
        ApiResponse::showMsg(tr_("txt_fill_data"));
        return;
    case SplitTblDialogState::Submitted::NoTarget:
        return;
    case SplitTblDialogState::Submitted::Failed:
        qWarning().noquote() << "the split of order" << m_state.orderId << "was not saved:" << error;
        ApiResponse::showMsg(tr_("split_not_saved"));
        return;
    }
}

QCoro::Task<bool> SplitTblDialog::open(QWidget *context, QString tableId, QString orderId)
{
    const std::optional<QVariant> done
        = co_await velkoAlert::openAlertDialog(context, new SplitTblDialog(tableId, orderId, context));
    // Closing the dialog without a split gives no answer or one that is not a true bool, and both
    // count as false.
    co_return done && done->typeId() == QMetaType::Bool && done->toBool();
}
