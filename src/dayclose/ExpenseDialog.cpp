/*
 * Shows the cash day's expenses in a scrolling list and lets staff delete them one at a time.
 * ExpenseListState loads the entries and signals each change; rebuild() then picks the page for
 * its body and, when rows are in, creates every row again. A delete button asks for confirmation
 * and passes the entry's id to the state, whose reload brings the list back through the same path.
 * An empty list shows a message and closes the dialog.
 */
#include "dayclose/ExpenseDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "dayclose/CashFormBox.h"
#include "dayclose/ExpenseListState.h"
#include "ui/alerts/AlertParts.h"
#include "ui/alerts/DeleteAlert.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/LayoutReset.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ExpenseDialog::ExpenseDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(new ExpenseListState(this))
{
    setObjectName(QStringLiteral("expenseDialog"));
    AlertParts::fitWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("expense_list"), context));
    // ReplyPages receives the reload as its callback, so a new attempt goes through the state and
    // comes back by changed().
    m_pages = new ReplyPages([this] { m_state->reload(); });
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsPage = new QWidget;
    new QVBoxLayout(m_rowsPage);
    scroll->setWidget(m_rowsPage);
    // Has to be the first page added here: rebuild() uses the Body value as the page index, and
    // Rows comes directly after the pages ReplyPages brings itself.
    m_pages->addWidget(scroll);
    // At least 60 percent of the window's height, but no more than 360: a window 500 high gives
    // 300, one 800 high gives 360. Without a context there is no window to measure.
    if (context)
        m_pages->setMinimumHeight(qMin(360, int(context->window()->height() * 0.6)));
    l->addWidget(m_pages, 1);
    // Both signals are connected before getData() starts, so no result can arrive unheard.
    connect(m_state, &ExpenseListState::changed, this, &ExpenseDialog::rebuild);
    connect(m_state, &ExpenseListState::emptied, this, [this] {
        ApiResponse::showMsg(tr_("empty_list"));
        VelkoDialog::pop(this);
    });
    m_state->getData();
}

void ExpenseDialog::rebuild()
{
    m_pages->setCurrentIndex(int(m_state->body()));
    // The other bodies only switch the page; the row widgets stay untouched until rows arrive
    // again.
    if (m_state->body() != ExpenseListState::Body::Rows)
        return;
    QLayout *page = m_rowsPage->layout();
    LayoutReset::clear(page);
    // These pointers belong to the rows just cleared, so the list is emptied with them and
    // refilled by rowUI().
    m_deletes.clear();
    page->setContentsMargins(8, 4, 8, 8);
    page->setSpacing(0);
    for (int i = 0; i < m_state->rows().size(); ++i) {
        page->addWidget(rowUI(i));
        page->addWidget(CashFormBox::divider());
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    static_cast<QVBoxLayout *>(page)->addStretch(1);
}

QWidget *ExpenseDialog::rowUI(int index)
{
    const CashFlowData &entry = m_state->rows().at(index);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("expenseRow"));
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 6, 0, 6);
    auto *remove = new QPushButton;
    remove->setObjectName(QStringLiteral("expenseDelete"));
    remove->setFlat(true);
    remove->setIcon(VelkoIcons::icon(VelkoIcons::Delete, ColorHelper::color(ColorHelper::k_red), 24));
    remove->setIconSize(QSize(24, 24));
    // The touch area is twice the icon's size in each direction.
    remove->setMinimumSize(48, 48);
    remove->setAccessibleName(tr_("delete_Expense"));
    // The id is copied because a reload replaces the state's rows, and the reference to the entry
    // would not survive that.
    const QString id = entry.id;
    // The local button is also called remove, so the method has to be reached through this.
    connect(remove, &QPushButton::clicked, this, [this, id] { this->remove(id); });
    l->addWidget(remove);
    auto *texts = new QVBoxLayout;
    auto *title = new QLabel(entry.description.value_or(QString()));
    title->setObjectName(QStringLiteral("expenseDescription"));
    title->setFont(ColorHelper::font(18));
    // Staff's own texts: wrapped, and a word longer than the row is cut rather than pushing
    // the amounts of every row out of sight.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(title);
    auto *category = new QLabel(entry.categoryName.value_or(QString()));
    category->setObjectName(QStringLiteral("expenseCategory"));
    category->setFont(ColorHelper::font(14));
    category->setTextFormat(Qt::PlainText);
    category->setWordWrap(true);
    category->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(category);
    l->addLayout(texts, 1);
    auto *amount = new QLabel(PrintFormat::setFormat(entry.cashAmount.value_or(QString())));
    amount->setObjectName(QStringLiteral("expenseAmount"));
    amount->setFont(ColorHelper::font(16));
    // The amount keeps its full width, while the text column takes what is left and gives way
    // first.
    amount->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    l->addWidget(amount);
    // Appended in row order, so after a rebuild the button at index i belongs to the entry at
    // index i.
    m_deletes.append(remove);
    return row;
}

// The id is taken by value, so the coroutine keeps its own copy across both waits.
QCoro::Task<void> ExpenseDialog::remove(QString id)
{
    QPointer<ExpenseDialog> self(this);
    const std::optional<QString> answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(
        this, new DeleteAlert(tr_("delete_Expense"), tr_("are_you_sure_to_delete"), this)));
    // Only an explicit "yes" goes on; a missing answer also differs from it and ends here. The
    // dialog may be gone by the time the answer comes, so self is tested first.
    if (!self || answer != u"yes"_qs)
        co_return;
    // The result is not needed: a success reloads the list through the state, a refusal leaves the
    // rows as they are.
    co_await m_state->remove(id);
}
