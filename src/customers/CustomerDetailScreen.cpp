/*
 * Draws one customer's page from a CustomerDetailState and sends taps back to it. The constructor
 * builds the fixed frame once: title bar, page stack, scroll area and button bar. After that the
 * state's changed() signal leads to rebuild(), which picks the page for the reply and, when a
 * customer is held, replaces the scrolled content and the buttons. Taps call the state's requests
 * or go(), which opens another route and may look the customer up again on return. Ledger rows
 * keep just an index into the state's list, not the entry itself.
 */
#include "customers/CustomerDetailScreen.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "ui/alerts/NoInternetDialog.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/PlainLabel.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/VelkoTheme.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *detailLabel(const QString &text, int size = 18, bool bold = false, Qt::Alignment align = Qt::AlignLeading)
{
    return PlainLabel::make(QString(), text, size, bold, align);
}

// A dark bar over a block, with room for an action at its end.
QWidget *detailHeader(const QString &text, QWidget *action = nullptr)
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("detailHeader"));
    // The id selector keeps the dark background on the bar itself, while the QLabel rule turns the
    // labels inside it white.
    bar->setStyleSheet(QStringLiteral("#detailHeader{background:%1;} QLabel{color:white;}")
                           .arg(ColorHelper::color(ColorHelper::DARKBASECLR).name()));
    bar->setMinimumHeight(48);
    auto *l = new QHBoxLayout(bar);
    l->setContentsMargins(12, 4, 4, 4);
    l->addWidget(detailLabel(text, 18, true), 1);
    if (action)
        l->addWidget(action);
    return bar;
}

// Three columns in the widths 4 : 3 : 3.
QHBoxLayout *ledgerColumns(QWidget *a, QWidget *b, QWidget *c)
{
    // The ledger's heading and its rows both use this, so a change of the widths reaches both.
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a, 4);
    h->addWidget(b, 3);
    h->addWidget(c, 3);
    return h;
}

QString dayText(QDate day)
{
    // The default QLocale supplies the month name, so in English 1 March 2024 reads "01 March
    // 2024".
    return QLocale().toString(day, QStringLiteral("dd MMMM yyyy"));
}

} // namespace

CustomerDetailScreen::CustomerDetailScreen(AppScope &scope, CustomerPojo customer, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(std::move(customer))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    const QString title
        = m_state.given().name.value_or(QString()) + QStringLiteral(" ") + m_state.given().phone_no.value_or(QString());
    l->addWidget(velkoAppBar::routeBackBar(title, this, m_scope));

    // The callback lets the reply pages repeat the lookup.
    m_body = new ReplyPages([this] { m_state.searchCust(); });
    // The order of addWidget() calls matters, because rebuild() uses the state's body value as the
    // page index. This blank page is the one for "nothing"; the customer page has to be added
    // after it.
    m_body->addWidget(new QWidget);

    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("detailPanel"));
    panel->setStyleSheet(QStringLiteral("#detailPanel{border:1px solid %1;border-radius:8px;}")
                             .arg(ColorHelper::theme().divider.name()));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    // Only the content scrolls. The button bar is added below the scroll area in the same panel,
    // so it stays in view however long the ledger is.
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelLayout->addWidget(m_scroll, 1);
    m_buttons = new QWidget;
    m_buttons->setObjectName(QStringLiteral("buttonBar"));
    m_buttonLayout = new QVBoxLayout(m_buttons);
    m_buttonLayout->setContentsMargins(0, 8, 0, 0);
    panelLayout->addWidget(m_buttons);
    auto *host = new QWidget;
    auto *hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(12, 12, 12, 12);
    hostLayout->addWidget(panel);
    m_body->addWidget(host);
    l->addWidget(m_body, 1);

    // Connected before open(), so a changed() sent while it runs already reaches rebuild(). The
    // provider is watched too because its currency is written into the labels when they are built.
    connect(&m_state, &CustomerDetailState::changed, this, &CustomerDetailScreen::rebuild);
    connect(&m_scope.placeOrderProvider(), &PlaceOrderProvider::changed, this, &CustomerDetailScreen::rebuild);
    m_state.open();
    rebuild();
}

int CustomerDetailScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

void CustomerDetailScreen::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first. A rebuild follows only when the orientation flips:
    // 800x600 to 600x800 needs one, 800x600 to 900x600 does not. Without a customer there is no
    // content to lay out again.
    QWidget::resizeEvent(event);
    // The search button moves between the date bar and a row of its own.
    if (isPortrait() != m_builtPortrait && m_state.customer())
        rebuild();
}

void CustomerDetailScreen::rebuild()
{
    // Stops the build if the two enums drift apart, since the cast below relies on equal numbers.
    static_assert(int(CustomerDetailState::Body::Failed) == ReplyPages::Failed);
    m_body->setCurrentIndex(int(m_state.body()));
    if (m_state.body() != CustomerDetailState::Body::Customer)
        return;
    // Stored before buildContent(), because ledgerBlock() reads it to place the search button, and
    // resizeEvent() compares against it later.
    m_builtPortrait = isPortrait();
    // The position is read before the old content leaves and set again after the new one is in, so
    // a redraw does not throw the reader back to the top. The scroll bar limits a value beyond its
    // range.
    const int scrolled = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    // takeWidget() hands over ownership, so the old content has to be deleted here. deleteLater()
    // lets a handler of one of its own widgets, such as the switch or the search button, finish
    // first.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    m_content = buildContent();
    m_scroll->setWidget(m_content);
    m_scroll->verticalScrollBar()->setValue(scrolled);
    buildButtons();
}

QWidget *CustomerDetailScreen::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("detailContent"));
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(12);
    v->addWidget(creditRow());
    // boxesRow() gives null when it has nothing to show, and then no empty gap is left in the
    // column.
    if (QWidget *boxes = boxesRow())
        v->addWidget(boxes);
    // This condition also guards cardBlock(), which dereferences the customer and its card list
    // without a check of its own.
    if (m_state.walletsOn() && m_state.hasCards()) {
        v->addWidget(cardBlock());
        v->addWidget(ledgerBlock());
    }
    v->addStretch();
    return content;
}

QWidget *CustomerDetailScreen::creditRow()
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(8, 0, 8, 0);
    h->addWidget(detailLabel(m_state.walletName() + QStringLiteral(" ") + tr_("txt_credit")), 1);
    // The switch starts from the stored value and its tap only sends a request. When the reply
    // comes, changed() rebuilds it, so a refused change falls back to the stored position.
    QWidget *sw = velkoCustom::velkoSwitch(m_state.walletCredit(), [this](bool on) { m_state.setWalletCredit(on); });
    sw->setObjectName(QStringLiteral("walletCredit"));
    h->addWidget(sw);
    return row;
}

QWidget *CustomerDetailScreen::boxesRow()
{
    const bool points = m_state.showPointsBox();
    const bool balance = m_state.showBalanceBox();
    if (!points && !balance)
        return nullptr;
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    const QString box = QStringLiteral("QLabel{border:1px solid %1;border-radius:8px;padding:12px;color:%2;}");
    if (points) {
        // showPointsBox() is true only with a customer held and points filled in, so the customer
        // can be dereferenced here.
        QLabel *p = detailLabel(
            m_state.customer()->points.value_or(QString()) + QStringLiteral("\n") + tr_("txt_current_point"), 18, true,
            Qt::AlignHCenter);
        p->setObjectName(QStringLiteral("pointsBox"));
        p->setStyleSheet(box.arg(ColorHelper::theme().divider.name(), ColorHelper::theme().text.name()));
        h->addWidget(p, 1);
    }
    if (balance) {
        // Red covers a balance of zero or less and also one that is missing or can't be read as a
        // number; see balanceLow().
        const QColor color = m_state.balanceLow() ? ColorHelper::color(ColorHelper::REDCLR) : ColorHelper::theme().text;
        QLabel *b = detailLabel(m_state.balanceText(m_scope.placeOrderProvider().currency()) + QStringLiteral("\n")
                + m_state.walletName() + QStringLiteral(" ") + tr_("txt_balance"),
            18, true, Qt::AlignHCenter);
        b->setObjectName(QStringLiteral("balanceBox"));
        b->setStyleSheet(box.arg(ColorHelper::theme().divider.name(), color.name()));
        h->addWidget(b, 1);
    }
    return row;
}

QWidget *CustomerDetailScreen::cardBlock()
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("cardBlock"));
    auto *v = new QVBoxLayout(block);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(detailHeader(tr_("card_membership_info")));
    auto *head = new QHBoxLayout;
    head->setContentsMargins(8, 0, 8, 0);
    head->addWidget(detailLabel(tr_("card_no"), 18, true), 1);
    head->addWidget(detailLabel(tr_("current_balance"), 18, true, Qt::AlignHCenter), 1);
    v->addLayout(head);
    const QString currency = m_scope.placeOrderProvider().currency();
    int i = 0;
    for (const CardPojo &card : *m_state.customer()->cardData) {
        auto *h = new QHBoxLayout;
        h->setContentsMargins(8, 0, 8, 0);
        QLabel *no = detailLabel(card.card_number.value_or(QString()));
        no->setObjectName(QStringLiteral("cardNo_%1").arg(i));
        h->addWidget(no, 1);
        // A card without a balance gets an empty cell, not a currency sign standing alone.
        const QString balance
            = card.current_balance ? currency + PrintFormat::setFormat(*card.current_balance) : QString();
        QLabel *bal = detailLabel(balance, 18, false, Qt::AlignHCenter);
        bal->setObjectName(QStringLiteral("cardBalance_%1").arg(i));
        h->addWidget(bal, 1);
        v->addLayout(h);
        ++i;
    }
    return block;
}

QWidget *CustomerDetailScreen::ledgerBlock()
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("ledgerBlock"));
    auto *v = new QVBoxLayout(block);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto *pdf = new QToolButton;
    pdf->setObjectName(QStringLiteral("ledgerPdf"));
    pdf->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    pdf->setIconSize(QSize(28, 28));
    pdf->setMinimumSize(48, 48);
    pdf->setAutoRaise(true);
    pdf->setToolTip(QStringLiteral("PDF"));
    pdf->setAccessibleName(QStringLiteral("PDF"));
    // The PDF covers the dates now set in the state, which may differ from the range of the rows
    // shown if no search followed the last pick.
    connect(pdf, &QToolButton::clicked, this, [this] { m_state.fetchLedgerPDF(); });
    v->addWidget(detailHeader(tr_("ledger_info"), pdf));

    auto *dates = new QHBoxLayout;
    dates->setContentsMargins(0, 0, 0, 0);
    // One pass builds the start field, the next the end field. The click handler below captures
    // the flag by value, as the loop variable is gone by the time of a tap.
    for (const bool start : {true, false}) {
        auto *field = new QPushButton(VelkoIcons::icon(VelkoIcons::Calendar, ColorHelper::theme().icon, 24),
            tr_(start ? "txt_start_date" : "txt_end_date") + QStringLiteral("\n")
                + dayText(start ? m_state.startDate() : m_state.endDate()));
        field->setObjectName(start ? QStringLiteral("startDate") : QStringLiteral("endDate"));
        field->setFont(ColorHelper::font(16));
        field->setMinimumHeight(56);
        field->setStyleSheet(
            QStringLiteral("QPushButton{text-align:left;padding:4px 12px;border:1px solid %1;"
                           "border-radius:6px;background:transparent;color:%2;}")
                .arg(ColorHelper::color(ColorHelper::BORDERCLR).name(), ColorHelper::theme().text.name()));
        connect(field, &QPushButton::clicked, this, [this, start] { pickDate(start); });
        dates->addWidget(field, 1);
    }
    // Picking a date only changes the range and redraws. The ledger is asked for again when this
    // button is tapped, so both dates can be set before one request.
    auto *search = new VelkoButton(tr_("txt_search").toUpper(), [this] { m_state.getLedger(); });
    search->setObjectName(QStringLiteral("ledgerSearch"));
    // In portrait the button gets a row of its own. In landscape it joins the date row without a
    // stretch factor, so the two date fields share the remaining width.
    if (m_builtPortrait) {
        v->addLayout(dates);
        v->addWidget(search);
    } else {
        dates->addWidget(search);
        v->addLayout(dates);
    }

    // The empty first widget holds the place of the time and balance column, so the two headings
    // stand over the amounts.
    QLabel *creditHead = detailLabel(tr_("txt_credit"), 18, true, Qt::AlignHCenter);
    QLabel *debitHead = detailLabel(tr_("txt_debit"), 18, true, Qt::AlignHCenter);
    v->addLayout(ledgerColumns(new QWidget, creditHead, debitHead));
    const QList<LedgerPojo> &ledger = m_state.ledger();
    for (int i = 0; i < ledger.size(); ++i)
        v->addWidget(ledgerRow(i, ledger[i]));
    // This appears in the ledger's place while the customer stays visible, and its callback
    // repeats only the ledger request.
    if (m_state.ledgerNoNetwork())
        v->addWidget(new NoInternetDialog([this] { m_state.getLedger(); }));
    return block;
}

QWidget *CustomerDetailScreen::ledgerRow(int i, const LedgerPojo &entry)
{
    const QString currency = m_scope.placeOrderProvider().currency();
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("ledgerRow_%1").arg(i));
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(
        QStringLiteral("#ledgerRow_%1{border-bottom:1px solid %2;}").arg(i).arg(ColorHelper::theme().divider.name()));
    // eventFilter() finds the entry through this property. A plain QFrame has no clicked signal,
    // so the tap is picked up from its mouse events.
    row->setProperty("ledgerIndex", i);
    row->installEventFilter(this);
    auto *v = new QVBoxLayout(row);
    v->setContentsMargins(8, 6, 8, 6);
    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(detailLabel(CustomerDetailState::ledgerTime(entry), 16));
    leftLayout->addWidget(detailLabel(CustomerDetailState::ledgerBalance(entry, currency), 16));
    // Both columns are asked for, and ledgerAmount() gives empty text where the type differs. A
    // "credit" entry therefore fills the middle column and leaves the last one blank.
    QLabel *credit = detailLabel(
        CustomerDetailState::ledgerAmount(entry, QStringLiteral("credit"), currency), 18, false, Qt::AlignHCenter);
    credit->setObjectName(QStringLiteral("credit"));
    QLabel *debit = detailLabel(
        CustomerDetailState::ledgerAmount(entry, QStringLiteral("debit"), currency), 18, false, Qt::AlignHCenter);
    debit->setObjectName(QStringLiteral("debit"));
    v->addLayout(ledgerColumns(left, credit, debit));
    QLabel *payment = detailLabel(CustomerDetailState::ledgerPayment(entry), 16);
    payment->setObjectName(QStringLiteral("payment"));
    v->addWidget(payment);
    const QString order = CustomerDetailState::ledgerOrder(entry);
    if (!order.isEmpty()) {
        QLabel *o = detailLabel(order, 16);
        o->setObjectName(QStringLiteral("order"));
        v->addWidget(o);
    }
    // Mouse events pass through the labels to what lies beneath, so a tap on the text still counts
    // as a tap on the row.
    for (QLabel *label : row->findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

void CustomerDetailScreen::buildButtons()
{
    // Buttons built before go at once: a rebuild may come from one of their own taps.
    for (QWidget *old : m_buttons->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Detaching the button takes it out of the bar now, while deleteLater() keeps the object
        // alive until its click handler has returned.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    // takeAt() passes ownership of the item to the caller. The nested layout of the add and refund
    // pair is such an item and is removed here; deleting a layout does not delete the widgets it
    // arranged.
    while (QLayoutItem *item = m_buttonLayout->takeAt(0))
        delete item;
    if (m_state.showBalanceButtons()) {
        auto *pair = new QHBoxLayout;
        // The route is made at the tap, not when the button is built, so it carries the customer
        // and card held at that moment. True asks go() for a new lookup if the balance was
        // changed.
        auto *add
            = new VelkoButton(tr_("add_wallet_balance").toUpper(), [this] { go(m_state.addBalanceRoute(), true); });
        add->setObjectName(QStringLiteral("add_balance"));
        auto *refund
            = new VelkoButtonRed(tr_("refund_balance").toUpper(), [this] { go(m_state.refundBalanceRoute(), true); });
        refund->setObjectName(QStringLiteral("refund_balance"));
        pair->addWidget(add, 1);
        pair->addWidget(refund, 1);
        m_buttonLayout->addLayout(pair);
    }
    if (m_state.showNewCardButton()) {
        // False here and for the history button: the result of those routes starts no new lookup.
        auto *card = new VelkoButton(
            tr_("item_add_new_membership_card").toUpper(), [this] { go(m_state.newCardRoute(), false); });
        card->setObjectName(QStringLiteral("item_add_new_membership_card"));
        m_buttonLayout->addWidget(card);
    }
    auto *history
        = new VelkoButton(tr_("view_order_history").toUpper(), [this] { go(m_state.orderHistoryRoute(), false); });
    history->setObjectName(QStringLiteral("view_order_history"));
    m_buttonLayout->addWidget(history);
}

bool CustomerDetailScreen::eventFilter(QObject *watched, QEvent *event)
{
    // A widget without this property gives an invalid QVariant, and its events then go on to the
    // base class.
    const QVariant index = watched->property("ledgerIndex");
    if (index.isValid() && event->type() == QEvent::MouseButtonPress)
        return true; // taken, so the release comes to the row
    if (index.isValid() && event->type() == QEvent::MouseButtonRelease) {
        // getLedger() empties the list before its reply arrives, while the old rows are still on
        // screen. A tap on row 2 then compares 2 with a size of 0 and opens nothing, where an
        // unchecked index would read past the end.
        if (index.toInt() < m_state.ledger().size())
            go(m_state.editLedgerRoute(m_state.ledger()[index.toInt()]), true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> CustomerDetailScreen::pickDate(bool start)
{
    // The screen may be destroyed while the picker is open, so members are used after the wait
    // only if this pointer still holds.
    QPointer<CustomerDetailScreen> self(this);
    const std::optional<QDate> picked = co_await velkoCustom::chooseDate(
        this, start ? m_state.startDate() : m_state.endDate(), m_state.lastPickDate(), QDate(2018, 1, 1));
    // Without a picked date the range stays as it was.
    if (!self || !picked)
        co_return;
    if (start)
        m_state.setStartDate(*picked);
    else
        m_state.setEndDate(*picked);
}

QCoro::Task<void> CustomerDetailScreen::go(CustomerDetailState::Route route, bool lookUpAfter)
{
    // Without a navigator the tap has no effect.
    Navigator *nav = m_scope.navigator();
    if (!nav)
        co_return;
    QPointer<CustomerDetailScreen> self(this);
    // The route was taken by value, so it lives in the coroutine's frame for as long as the pushed
    // page is open.
    const QVariant result = co_await nav->pushNamed(route.name, route.argument);
    // The pointer is tested first, since the screen may have gone meanwhile. A lookup then runs
    // only if the caller asked for it and the page reported "added"; it brings the new balance
    // and, with wallets on and a card present, the new ledger.
    if (self && lookUpAfter && CustomerDetailState::changedBy(result))
        self->m_state.searchCust();
}
