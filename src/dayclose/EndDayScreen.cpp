/*
 * Builds the page on which a cashier closes the day: the day's figures in one section and the cash
 * count in the other, stacked in portrait and side by side otherwise. EndDayState holds the
 * figures and decides what may be sent; its changed signal runs rebuild(), which replaces the
 * widgets of the day page. The two text controllers belong to the screen and outlive those
 * widgets. submit() acts on the state's check and hands over to close(), which sends the data and
 * leaves the page. Tasks that wait on a dialog or on sending test a QPointer before they use the
 * screen again.
 */
#include "dayclose/EndDayScreen.h"

#include "core/AmountInput.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/OutletHelper.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "dayclose/CashierSummaryDialog.h"
#include "dayclose/DenominationDialog.h"
#include "dayclose/EndDayState.h"
#include "dinein/WaiterHelper.h"
#include "signin/OpeningBalanceDialog.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/DividerRule.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

namespace {

QFrame *endDayBox(QWidget *content)
{
    auto *box = new QFrame;
    // The style below selects by this name, so the border applies to the frame and is not
    // inherited by the widgets inside it.
    box->setObjectName(QStringLiteral("endDayBox"));
    box->setStyleSheet(
        QStringLiteral("#endDayBox{border:1px solid %1;border-radius:8px;}").arg(ColorHelper::theme().divider.name()));
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(4, 4, 4, 4);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the content, which is therefore deleted along with the
    // box.
    scroll->setWidget(content);
    l->addWidget(scroll);
    return box;
}

} // namespace

EndDayScreen::EndDayScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new EndDayState(this))
    , m_currency(scope.placeOrderProvider().currency())
    , m_actualText(new VelkoTextController(QString(), this))
    , m_noteText(new VelkoTextController(QString(), this))
{
    setObjectName(QStringLiteral("endDay"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("txt_end_day"), this, m_scope));
    m_pages = new ReplyPages([this] { m_state->getData(); });
    m_dayPage = new QWidget;
    // The layout installs itself on the page. rebuild() fetches it again and casts it to
    // QVBoxLayout, so its type must not change here alone.
    new QVBoxLayout(m_dayPage);
    m_pages->addWidget(m_dayPage);
    l->addWidget(m_pages, 1);
    connect(m_actualText, &VelkoTextController::textChanged, this, [this](const QString &text) {
        // Text that came from the state returns here as a change signal; this test stops it from
        // being stored a second time.
        if (text == m_state->actual())
            return;
        m_state->setActual(text);
        // The note and the difference are read from the state, so the new amount has to be stored
        // first.
        m_noteText->setText(m_state->note());
        showDifference();
    });
    connect(m_noteText, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state->setNote(t); });
    // Connected ahead of getData(), so a change signalled during the first load is not missed.
    connect(m_state, &EndDayState::changed, this, &EndDayScreen::rebuild);
    m_state->getData();
}

void EndDayScreen::rebuild()
{
    m_currency = m_scope.placeOrderProvider().currency();
    // The body's number is used directly as the page index. Only Failed is checked at compile
    // time, so the other values must be kept in step with the pages by hand.
    static_assert(int(EndDayState::Body::Failed) == ReplyPages::Failed);
    m_pages->setCurrentIndex(int(m_state->body()));
    // Outside Day the previous day widgets stay in place on their own page, and the member
    // pointers still refer to them.
    if (m_state->body() != EndDayState::Body::Day)
        return;
    m_builtPortrait = isPortrait();
    QLayout *page = m_dayPage->layout();
    while (QLayoutItem *item = page->takeAt(0)) {
        // Deleted later rather than at once, because a signal from one of these widgets may have
        // led here and its handler must be able to finish.
        if (QWidget *w = item->widget())
            w->deleteLater();
        else if (QLayout *inner = item->layout())
            while (QLayoutItem *i = inner->takeAt(0)) {
                if (i->widget())
                    i->widget()->deleteLater();
                delete i;
            }
        // takeAt() gives up ownership of the item, and deleting the item does not delete its
        // widget, so both need their own step.
        delete item;
    }
    // The old widgets are about to go, and a blind day does not create all of them again;
    // showDifference() relies on null to tell which exist.
    m_actual = m_expectedField = m_differenceField = m_noteField = nullptr;
    // m_change has to be null before sectionUI1() runs, since that passes it to addRow() even when
    // no button was made.
    m_submit = m_summary = m_change = nullptr;
    auto *holder = new QWidget;
    auto *v = static_cast<QVBoxLayout *>(page);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(12);
    if (m_builtPortrait) {
        auto *both = new QWidget;
        auto *bl = new QVBoxLayout(both);
        bl->setContentsMargins(8, 8, 8, 8);
        bl->addWidget(sectionUI1());
        bl->addWidget(sectionUI2());
        // The spare height goes under both sections, not between them.
        bl->addStretch(1);
        v->addWidget(endDayBox(both), 1);
    } else {
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        // Equal stretch gives both boxes the same share of the width, and each scrolls on its own.
        row->addWidget(endDayBox(sectionUI1()), 1);
        row->addWidget(endDayBox(sectionUI2()), 1);
        v->addWidget(holder, 1);
    }
    auto *alert = new QLabel(tr_("end_day_alert"));
    alert->setObjectName(QStringLiteral("endDayAlert"));
    alert->setAlignment(Qt::AlignCenter);
    alert->setWordWrap(true);
    alert->setFont(ColorHelper::font(16));
    v->addWidget(alert);
    // Run last, because the new difference field has no colour yet and the note's visibility is
    // not set until now.
    showDifference();
}

void EndDayScreen::addRow(QBoxLayout *to, const QString &label, const QString &value, QWidget *extra)
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(4, 6, 4, 6);
    auto *name = new QLabel(label);
    // Some labels are payment mode names taken from data, so any markup in them is shown as
    // written.
    name->setTextFormat(Qt::PlainText);
    name->setFont(ColorHelper::font(18));
    name->setWordWrap(true);
    l->addWidget(name, 1);
    if (extra)
        l->addWidget(extra);
    auto *val = new QLabel(value);
    val->setFont(ColorHelper::font(18));
    val->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    l->addWidget(val);
    to->addWidget(row);
    to->addWidget(DividerRule::make());
}

QWidget *EndDayScreen::sectionUI1()
{
    const BalancePojo &day = m_state->day();
    // A blind day leaves out the sales totals, the modes and the cash movements; opening time,
    // opening balance, amount due and pending orders are still shown.
    const bool blind = m_state->blind();
    const auto money
        = [this](const OptText &amount) { return m_currency + PrintFormat::setFormat(amount.value_or(QString())); };
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("figures"));
    auto *l = new QVBoxLayout(section);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(0);
    if (!blind)
        addRow(l, tr_("total_sales"), money(day.totalSales));
    addRow(l, tr_("opening_time"), day.opTime.value_or(QString()));
    OutletHelper outlet;
    outlet.loadIds();
    // The button is made only when both outlet checks are false; otherwise the opening balance row
    // appears without it.
    if (!outlet.checkdorven() && !outlet.isfenlow()) {
        m_change = new QPushButton(tr_("txt_change"));
        m_change->setObjectName(QStringLiteral("changeOpening"));
        m_change->setMinimumHeight(40);
        connect(m_change, &QPushButton::clicked, this, [this] { changeOpening(); });
    }
    addRow(l, tr_("txt_opening_balance") + u' ', money(day.openingBalance), m_change);
    if (!blind) {
        // A missing list reads as an empty one and adds no rows.
        for (const PayModeSale &sale : day.payModeSales.value_or(QList<PayModeSale>()))
            addRow(l, sale.type.value_or(QString()), money(sale.sales));
        addRow(l, tr_("total_sales"), money(day.totalSales));
        addRow(l, tr_("txt_cash_out").toUpper(), money(day.cashOut));
        addRow(l, tr_("txt_cash_in").toUpper(), money(day.cashIn));
    }
    // Stands outside the blind test, so a filled amount due is shown on a blind day too.
    if (JsonText::filled(day.totalDue))
        addRow(l, tr_("credit_partial_amount"), money(day.totalDue));
    // When the pending orders cannot be read, a text replaces the number, so the cashier does not
    // take a figure for the full count.
    addRow(l, tr_("order_pending"),
        m_state->pendingUnreadable() ? tr_("orders_unreadable") : QString::number(m_state->pendingSum()));
    l->addStretch();
    return section;
}

QWidget *EndDayScreen::sectionUI2()
{
    const bool blind = m_state->blind();
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("cash"));
    auto *l = new QVBoxLayout(section);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(8);
    // Holds what the three amount fields share. Each caller gets its own copy of the options and
    // adds its value or controller to it.
    const auto field = [this](const QString &label) {
        VelkoTextField::Options o;
        o.preTxt = m_currency;
        o.txtStyle = ColorHelper::font(18);
        o.txtAlign = Qt::AlignTrailing;
        o.maxLine = 1;
        return std::pair {label, o};
    };
    if (!blind) {
        auto [label, o] = field(tr_("expected_cash"));
        o.val = m_state->expected();
        o.isReadOnly = true;
        m_expectedField = new VelkoTextField(label, o);
        m_expectedField->setObjectName(QStringLiteral("expected"));
        l->addWidget(m_expectedField);
    }
    {
        auto [label, o] = field(tr_("actual_cash"));
        m_actualText->setText(m_state->actual());
        o.ctrl = m_actualText;
        // When notes are counted, the amount cannot be typed: a click opens the count, and
        // countTill() brings the result back. Otherwise the field takes money input directly.
        if (m_state->countsNotes()) {
            o.isReadOnly = true;
            o.onClick = [this] { countTill(); };
        } else {
            o.amount = AmountInput::money();
            o.textInputType = Qt::ImhFormattedNumbersOnly;
        }
        m_actual = new VelkoTextField(label, o);
        m_actual->setObjectName(QStringLiteral("actual"));
        l->addWidget(m_actual);
    }
    // On a blind day the difference, note and summary pointers stay null, which the code using the
    // first two has to allow for.
    if (!blind) {
        auto [label, o] = field(tr_("txt_difference"));
        o.val = m_state->difference();
        o.isReadOnly = true;
        m_differenceField = new VelkoTextField(label, o);
        m_differenceField->setObjectName(QStringLiteral("difference"));
        l->addWidget(m_differenceField);
        VelkoTextField::Options n;
        n.ctrl = m_noteText;
        n.hintTxt = tr_("add_a_note");
        n.minLine = 1;
        n.maxLine = 5;
        // The controller outlives the field, so it is refilled from the state; a change signal
        // from this only hands the state its own note.
        m_noteText->setText(m_state->note());
        m_noteField = new VelkoTextField(tr_("add_a_note"), n);
        m_noteField->setObjectName(QStringLiteral("note"));
        l->addWidget(m_noteField);
        m_summary = new VelkoButton(tr_("check_cashier_summary").toUpper(),
            [this] { CashierSummaryDialog::open(this, m_scope.placeOrderProvider()); });
        m_summary->setObjectName(QStringLiteral("cashierSummary"));
        l->addWidget(m_summary);
    }
    m_submit = new VelkoButton(tr_("btn_submit").toUpper(), [this] { submit(); });
    m_submit->setObjectName(QStringLiteral("submit"));
    l->addWidget(m_submit);
    l->addStretch();
    return section;
}

void EndDayScreen::showDifference()
{
    // Null on a blind day, where there is no difference to show and no note to reveal.
    if (!m_differenceField)
        return;
    m_differenceField->setText(m_state->difference());
    // Zero is green and negative is red. Any other tone leaves the text empty, and the empty style
    // below removes a colour set earlier.
    QString colour;
    if (m_state->tone() == EndDayState::Tone::Zero)
        colour = ColorHelper::color(ColorHelper::k_green).name();
    else if (m_state->tone() == EndDayState::Tone::Negative)
        colour = ColorHelper::color(ColorHelper::k_red).name();
    if (QLineEdit *e = m_differenceField->lineEdit())
        e->setStyleSheet(colour.isEmpty() ? QString() : QStringLiteral("color:%1;").arg(colour));
    m_differenceField->setProperty("tone", int(m_state->tone()));
    if (m_noteField)
        m_noteField->setVisible(m_state->noteShown());
}

QCoro::Task<void> EndDayScreen::changeOpening()
{
    // Becomes null if the screen is destroyed while the dialog is open, in which case no member
    // may be touched afterwards.
    QPointer<EndDayScreen> self(this);
    const bool change = true;
    const auto added = velkoAlert::asText(co_await velkoAlert::openAlertDialog(
        this, new OpeningBalanceDialog(change, this, m_state->day().openingBalance.value_or(QString()))));
    // Any answer other than "added", including none, leaves the day as it was.
    if (!self || added != u"added"_qs)
        co_return;
    ApiResponse::showMsg(tr_("opening_bal_update_msg"));
    // The day is loaded again instead of changing the one figure here.
    m_state->getData();
}

QCoro::Task<void> EndDayScreen::countTill()
{
    QPointer<EndDayScreen> self(this);
    const std::optional<Json> counted
        = co_await DenominationDialog::open(this, m_state->denominationRows(), m_scope.placeOrderProvider());
    // Without a result the amount counted before stays in place.
    if (!self || !counted)
        co_return;
    m_state->counted(*counted);
    // The state already holds this amount, so the handler in the constructor returns early. That
    // is why the note and the difference are refreshed by hand below.
    m_actualText->setText(m_state->actual());
    m_noteText->setText(m_state->note());
    showDifference();
}

QCoro::Task<void> EndDayScreen::submit()
{
    // close() sets this flag, so another click while the data is being sent does nothing.
    if (m_sending)
        co_return;
    QPointer<EndDayScreen> self(this);
    const EndDayState::Check check = m_state->submitCheck();
    switch (check.step) {
    case EndDayState::Step::EmptyBalance:
        ApiResponse::showMsg(tr_("empty_balance"));
        co_return;
    case EndDayState::Step::InvalidAmount:
        ApiResponse::showMsg(tr_("invalid_amount"));
        co_return;
    case EndDayState::Step::EmptyNote:
        ApiResponse::showMsg(tr_("empty_note"));
        co_return;
    case EndDayState::Step::Pending: {
        // Each part gets its own line: 3 pending orders, unreadable ones and 1 stuck order give
        // three lines. With no pending orders the unreadable text comes first, without a leading
        // line break.
        QString text = check.pending > 0 ? QString::number(check.pending) + u' ' + tr_("order_not_upload") : QString();
        if (check.unreadable)
            text = text.isEmpty() ? tr_("orders_unreadable") : text + u"\n"_qs + tr_("orders_unreadable");
        if (check.stuck > 0)
            text += u"\n"_qs + QString::number(check.stuck) + u' ' + tr_("order_not_upload_stuck");
        co_await VelkoAlert::customAlert(QString(), text, this);
        // Nothing is sent while orders are pending; the cashier has to submit again after the
        // message.
        co_return;
    }
    case EndDayState::Step::ActiveTables: {
        VelkoAlert::Action yes = [](QWidget *part) { VelkoDialog::finish(part, true); };
        VelkoAlert::Action no = [](QWidget *part) { VelkoDialog::finish(part, false); };
        const std::optional<QVariant> answer = co_await VelkoAlert::customAlertDialog(
            tr_("order_pending"), tr_("active_tbl_alert_msg") + tr_("end_day_alert_msg"), yes, no, this);
        // Only an explicit yes goes on. A dialog closed without an answer, or one that returns
        // something other than a bool, counts as no.
        if (!self || !answer || answer->typeId() != QMetaType::Bool || !answer->toBool())
            co_return;
        // Asked after the yes, because the setting overrules the cashier: open tables then still
        // stop the closing.
        if (EndDayState::tablesMustFinish()) {
            ApiResponse::showMsg(tr_("plz_complete_active_table"));
            co_return;
        }
        // Leaves the switch and goes on to close(), as the Send step does.
        break;
    }
    case EndDayState::Step::Send:
        break;
    }
    co_await close();
}

QCoro::Task<void> EndDayScreen::close()
{
    QPointer<EndDayScreen> self(this);
    // Set before the wait, so the test in submit() holds for the whole time the task is suspended.
    m_sending = true;
    const bool closed = co_await m_state->sendData(m_state->diffToSend());
    // Must come before the flag is reset, since m_sending is gone if the screen was destroyed
    // meanwhile.
    if (!self)
        co_return;
    // Reset on failure as well, so the cashier can submit again.
    m_sending = false;
    if (!closed)
        co_return;
    ApiResponse::showMsg(tr_("closing_bal_success"));
    // A blind day ends in a logout and does not go on to the summary page.
    if (m_state->blind()) {
        co_await WaiterHelper::logoutLocally(m_scope);
        co_return;
    }
    // The summary replaces this page instead of being put on top of it, so going back does not
    // return to the closed day.
    if (Navigator *nav = m_scope.navigator())
        nav->pushReplacementNamed(QStringLiteral("BalanceSummary"), m_state->summaryArgs());
}

void EndDayScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rebuilds only when the orientation flips, not at every size change. Before the day is shown
    // there are no sections to arrange, and rebuild() picks the layout itself when they arrive.
    if (m_state->body() == EndDayState::Body::Day && isPortrait() != m_builtPortrait)
        rebuild();
}
