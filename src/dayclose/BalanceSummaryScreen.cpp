/*
 * Shows the figures of one closed cash day and offers to print them, share them or leave. The
 * state loads the day and signals each step, and rebuild answers by switching page and, once there
 * is a summary, drawing a new panel from the state's rows. For a staff member the signal comes
 * again when the day's items arrive, and that second drawing adds the item print. Closing depends
 * on the same staff flag: it signs the staff member out, while others return to the screen before.
 */
#include "dayclose/BalanceSummaryScreen.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "dayclose/BalanceSummaryState.h"
#include "dinein/WaiterHelper.h"
#include "printing/OtherPrintReceipt.h"
#include "printsettings/DigitalReceiptHelper.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/DividerRule.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoOrder.h"
#include "ui/dialogs/PhoneDialog.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QHBoxLayout *summaryButtonRow(QVBoxLayout *to)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    to->addLayout(row);
    return row;
}

} // namespace

// The pages and the connection must be in place before load, because load signals the busy state
// at once, before it waits for the service, and rebuild then uses m_pages.
BalanceSummaryScreen::BalanceSummaryScreen(AppScope &scope, QVariantMap args, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new BalanceSummaryState(std::move(args), this))
{
    setObjectName(QStringLiteral("balanceSummary"));
    // Lets the screen itself take keyboard focus, so the back keys can reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::closingBar(tr_("balance_summary"), this, [this] { closeScreen(); }));
    m_pages = new ReplyPages([this] { m_state->load(); });
    m_panelPage = new QWidget;
    auto *page = new QVBoxLayout(m_panelPage);
    page->setContentsMargins(12, 12, 12, 12);
    m_pages->addWidget(m_panelPage);
    l->addWidget(m_pages, 1);
    connect(m_state, &BalanceSummaryState::changed, this, &BalanceSummaryScreen::rebuild);
    m_state->load();
}

// Draws the whole panel afresh instead of changing the old one, so the rows, note and buttons
// match what the state holds now. For the busy and failure bodies it only switches the page and
// leaves the last panel where it is, out of sight.
void BalanceSummaryScreen::rebuild()
{
    // The body is used as a page index, so its values have to follow the order of the ReplyPages
    // pages; the panel page comes after those.
    static_assert(int(BalanceSummaryState::Body::Failed) == ReplyPages::Failed);
    m_pages->setCurrentIndex(int(m_state->body()));
    if (m_state->body() != BalanceSummaryState::Body::Summary)
        return;
    // The old panel is deleted once control is back in the event loop, so it is still alive while
    // the new one is built and code running from one of its buttons can finish.
    if (m_panel)
        m_panel->deleteLater();
    const QString currency = m_scope.placeOrderProvider().currency();

    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(12, 8, 12, 12);
    rows->setSpacing(4);
    for (const BalanceSummaryState::Row &row : m_state->rows(currency)) {
        rows->addWidget(velkoOrder::calRow(row.label, row.value));
        rows->addWidget(DividerRule::make());
    }
    if (!m_state->note().isEmpty()) {
        auto *noteRow = new QHBoxLayout;
        auto *label = new QLabel(tr_("txt_note"));
        label->setFont(ColorHelper::font(18));
        auto *note = new QLabel(m_state->note());
        // The note is free text, so it is shown as typed even if it looks like markup.
        note->setTextFormat(Qt::PlainText);
        note->setObjectName(QStringLiteral("note"));
        note->setFont(ColorHelper::font(18));
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        noteRow->addWidget(label);
        noteRow->addWidget(note, 1);
        rows->addLayout(noteRow);
    }
    rows->addSpacing(12);
    QHBoxLayout *prints = summaryButtonRow(rows);
    m_printSummary = new VelkoButtonRed(tr_("print_summary").toUpper(), [this] { print(false); });
    m_printSummary->setObjectName(QStringLiteral("printSummary"));
    prints->addWidget(m_printSummary, 1);
    // Cleared first because the former button goes with the old panel; with no items the accessor
    // must give null, not a button about to be deleted.
    m_printItem = nullptr;
    if (m_state->hasItems()) {
        m_printItem = new VelkoButtonRed(tr_("print_item").toUpper(), [this] { print(true); });
        m_printItem->setObjectName(QStringLiteral("printItem"));
        prints->addWidget(m_printItem, 1);
    }
    QHBoxLayout *ends = summaryButtonRow(rows);
    m_close = new VelkoButtonRed(tr_("txt_close"), [this] { closeScreen(); });
    m_close->setObjectName(QStringLiteral("close"));
    ends->addWidget(m_close, 1);
    m_whatsApp = new VelkoButton(tr_("send_on_whatsapp").toUpper(), [this] { sendOnWhatsApp(); });
    m_whatsApp->setObjectName(QStringLiteral("whatsApp"));
    ends->addWidget(m_whatsApp, 1);
    rows->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    m_panel = new QFrame;
    m_panel->setObjectName(QStringLiteral("summaryBox"));
    m_panel->setStyleSheet(
        QStringLiteral("#summaryBox{border:1px solid %1;border-radius:8px;}").arg(ColorHelper::theme().divider.name()));
    auto *box = new QVBoxLayout(m_panel);
    box->setContentsMargins(4, 4, 4, 4);
    box->addWidget(scroll);
    m_panelPage->layout()->addWidget(m_panel);
}

// Picks the data by the flag, while both prints use the balance summary format. Nothing of the
// screen is touched after the wait, so no guard is needed for a screen closed during printing.
QCoro::Task<void> BalanceSummaryScreen::print(bool items)
{
    OtherPrintReceipt::PrintRequest request;
    request.data = items ? m_state->itemsPrint() : m_state->summaryPrint();
    co_await OtherPrintReceipt::printOnce(
        this, m_scope.placeOrderProvider(), PrintFormat::p_balancesummary, std::move(request));
}

// Asks for a phone number first and does nothing if the dialog gives none or the screen has gone
// in the meantime.
QCoro::Task<void> BalanceSummaryScreen::sendOnWhatsApp()
{
    QPointer<BalanceSummaryScreen> self(this);
    const std::optional<QString> phone = co_await PhoneDialog::open(this);
    if (!self || !phone)
        co_return;
    auto *helper = new DigitalReceiptHelper(&m_scope.placeOrderProvider(), this);
    helper->shareWABalSummary(*phone, m_state->day(), this, m_state->args());
    helper->deleteLater();
}

// The one way out for the app bar, the close button and the back keys. A staff member is signed
// out, which takes time, so m_closing turns away a second press until that is done.
QCoro::Task<void> BalanceSummaryScreen::closeScreen()
{
    if (m_closing)
        co_return;
    if (m_state->staff()) {
        m_closing = true;
        QPointer<BalanceSummaryScreen> self(this);
        co_await WaiterHelper::logoutLocally(m_scope);
        // Signing out may take this screen away; if it is still there, the flag is released so
        // that closing can be tried again.
        if (self)
            m_closing = false;
        co_return;
    }
    if (Navigator *nav = m_scope.navigator())
        nav->pop();
}

void BalanceSummaryScreen::keyPressEvent(QKeyEvent *e)
{
    // Back runs the same close as the buttons: a staff member is signed out, not sent back.
    const bool altLeft = e->key() == Qt::Key_Left && e->modifiers() == Qt::AltModifier;
    // Alt must be the only modifier held with the left arrow. A handled key stops here, and other
    // keys go on to QWidget.
    if (velkoAppBar::isBackKey(e) || altLeft) {
        closeScreen();
        return;
    }
    QWidget::keyPressEvent(e);
}
