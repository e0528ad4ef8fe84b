/*
 * Lets a cashier pick a range of days, see the cash each day left, and send one bank deposit
 * against the total. The screen keeps no figures itself: dates, rows and the sum live in the state
 * object, whose changed signal makes rebuildTable draw what is there now. The frame with the date
 * bar is built apart from the table inside it, since a turn of the screen replaces both while a
 * new search replaces just the table. Submitting goes through the form's check of the amount, then
 * a question, then the send, and an accepted deposit closes the screen.
 */
#include "dayclose/AdvBankTransferScreen.h"

#include "core/AmountInput.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "core/api_service.h"
#include "dayclose/AdvBankTransferState.h"
#include "dayclose/CashFormBox.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/alerts/AlertParts.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/LayoutReset.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// For display only; the service is asked with yyyy-MM-dd, and its day rows are read in that form
// too.
const QString kShownDateFormat = QStringLiteral("dd MMMM yyyy");

// Plain text matters here because some cells show what the service sent, and QLabel would
// otherwise treat text that looks like markup as rich text. Word wrap lets a long figure or
// heading grow downwards, as the table has no horizontal scroll bar.
QLabel *advBankCell(const QString &text, Qt::Alignment align)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ColorHelper::font(16));
    label->setAlignment(align | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The four text controllers belong to the screen and not to the fields, so a typed amount or note
// outlives the fields, which are made anew at each rebuild.
AdvBankTransferScreen::AdvBankTransferScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new AdvBankTransferState(this))
    , m_startText(new VelkoTextController(QString(), this))
    , m_endText(new VelkoTextController(QString(), this))
    , m_depositText(new VelkoTextController(QString(), this))
    , m_noteText(new VelkoTextController(QString(), this))
{
    setObjectName(QStringLiteral("advBankTransfer"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeClosingBar(tr_("item_bank_transfer").toUpper(), this, m_scope));
    m_frame = new QWidget;
    new QVBoxLayout(m_frame);
    m_frame->layout()->setContentsMargins(10, 10, 10, 10);
    l->addWidget(m_frame, 1);
    // Connected and built before the first getData, because the answer arrives through changed and
    // rebuildTable needs m_pages and m_tablePage to exist by then.
    connect(m_state, &AdvBankTransferState::changed, this, &AdvBankTransferScreen::rebuildTable);
    buildFrame();
    m_state->getData();
}

// Replaces everything below the app bar for the current orientation. It ends with rebuildTable, so
// a turn of the screen brings back the page and rows the state already holds without asking the
// service again.
void AdvBankTransferScreen::buildFrame()
{
    // Remembered before building, so that resizeEvent can tell a real change of orientation from
    // an ordinary change of size.
    m_builtPortrait = isPortrait();
    QLayout *outer = m_frame->layout();
    LayoutReset::clear(outer);
    // The table goes with the frame; it is made again once there are days to show.
    m_form = nullptr;
    // These point into the old table, so they are cleared with it; they stay null until
    // rebuildTable reaches the Table body, and callers of the accessors must allow for that.
    m_deposit = m_noteField = nullptr;
    m_submit = nullptr;
    auto *column = new QWidget;
    auto *c = new QVBoxLayout(column);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(10);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(10);
    m_startField = new VelkoIconField(
        tr_("txt_start_date"), VelkoIcons::Calendar, [this] { selectDate(true); }, m_startText);
    m_startField->setObjectName(QStringLiteral("depositStart"));
    m_endField = new VelkoIconField(
        tr_("txt_end_date"), VelkoIcons::Calendar, [this] { selectDate(false); }, m_endText);
    m_endField->setObjectName(QStringLiteral("depositEnd"));
    bar->addWidget(m_startField, 1);
    bar->addWidget(m_endField, 1);
    // Portrait gives the search button a full-width line under the dates, while landscape puts it
    // at the end of the date bar. Both start the same search.
    if (m_builtPortrait) {
        c->addLayout(bar);
        m_search = new VelkoButton(tr_("txt_search").toUpper(), [this] { m_state->search(); });
        c->addWidget(m_search);
    } else {
        m_search = AlertParts::textButton(tr_("txt_search"), ColorHelper::color(ColorHelper::BASECLR));
        m_search->setMinimumHeight(48);
        connect(m_search, &QPushButton::clicked, this, [this] { m_state->search(); });
        bar->addWidget(m_search);
        c->addLayout(bar);
    }
    m_search->setObjectName(QStringLiteral("depositSearch"));
    m_pages = new ReplyPages([this] { m_state->search(); });
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tablePage = new QWidget;
    new QVBoxLayout(m_tablePage);
    scroll->setWidget(m_tablePage);
    // Must be the first page added after those ReplyPages brings along, because rebuildTable uses
    // the Body value as the page index.
    m_pages->addWidget(scroll);
    c->addWidget(m_pages, 1);
    outer->addWidget(CashFormBox::make(column));
    showDates();
    rebuildTable();
}

void AdvBankTransferScreen::showDates()
{
    m_startText->setText(m_state->startDate().toString(kShownDateFormat));
    m_endText->setText(m_state->endDate().toString(kShownDateFormat));
}

// Runs at each changed signal and at the end of buildFrame. The page and the dates are always
// brought up to date, but the table is remade only for the Table body; in the other states the old
// table stays hidden behind the busy or failure page.
void AdvBankTransferScreen::rebuildTable()
{
    // The body is cast straight to a page index, so the two enums must stay in step. Reordering
    // either one so that Table no longer falls on the first own page stops the build here.
    static_assert(int(AdvBankTransferState::Body::Table) == ReplyPages::FirstOwn);
    m_pages->setCurrentIndex(int(m_state->body()));
    showDates();
    if (m_state->body() != AdvBankTransferState::Body::Table)
        return;
    QLayout *page = m_tablePage->layout();
    LayoutReset::clear(page);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(0);
    // The header goes through dataRow as well, so its four columns get the same stretch as those
    // of the days; the empty object is not read in that case.
    page->addWidget(dataRow(Json::object(), true));
    for (const Json &row : m_state->rows())
        page->addWidget(dataRow(row));

    auto *available = new QWidget;
    available->setObjectName(QStringLiteral("cashAvailable"));
    auto *a = new QHBoxLayout(available);
    a->setContentsMargins(0, 10, 0, 10);
    a->addWidget(advBankCell(tr_("cash_avaliable"), Qt::AlignTrailing), 1);
    QLabel *sum = advBankCell(PrintFormat::setFormat(m_state->cashAvailable().text()), Qt::AlignTrailing);
    sum->setObjectName(QStringLiteral("cashAvailableAmount"));
    a->addWidget(sum, 1);
    page->addWidget(available);
    page->addWidget(CashFormBox::divider());

    // Only the deposit field sits inside the form. The note is added to the page below it, so it
    // takes no part in the check and may stay empty.
    m_form = new VelkoForm;
    auto *f = new QHBoxLayout(m_form);
    f->setContentsMargins(0, 10, 0, 0);
    f->addWidget(advBankCell(tr_("deposite_cash"), Qt::AlignTrailing), 1);
    VelkoTextField::Options deposit;
    deposit.ctrl = m_depositText;
    deposit.hintTxt = tr_("enter_value");
    deposit.amount = AmountInput::money();
    deposit.textInputType = Qt::ImhFormattedNumbersOnly;
    deposit.txtAlign = Qt::AlignTrailing;
    deposit.maxLine = 1;
    // The state answers with a message key, or none if the amount will do. The limit is filled in
    // after translating, so the wording can place {{limit}} wherever it likes, and a message
    // without it is left as it is. The check also stores the difference that is later sent, so it
    // has to run on the final text before submitClick sends.
    deposit.validatorFun = [this](const QString &text) -> std::optional<QString> {
        if (const std::optional<QString> key = m_state->depositRefusal(text))
            return AppLocalizations::of().translate(*key).replace(
                QStringLiteral("{{limit}}"), QString::number(AdvBankTransferState::MOST_DIFFERENCE));
        return std::nullopt;
    };
    m_deposit = new VelkoTextField(QString(), deposit);
    m_deposit->setObjectName(QStringLiteral("depositAmount"));
    f->addWidget(m_deposit, 1);
    page->addWidget(m_form);
    VelkoTextField::Options note;
    note.ctrl = m_noteText;
    m_noteField = new VelkoTextField(tr_("add_a_note"), note);
    m_noteField->setObjectName(QStringLiteral("depositNote"));
    page->addWidget(m_noteField);
    // The question and the send follow only if the form accepts its field.
    m_submit = new VelkoButton(tr_("btn_submit").toUpper(), [this] {
        if (m_form && m_form->submit(this))
            submitClick();
    });
    m_submit->setObjectName(QStringLiteral("depositSubmit"));
    page->addWidget(m_submit);
    // The cast holds because buildFrame gives m_tablePage a QVBoxLayout; the stretch keeps a short
    // table at the top.
    static_cast<QVBoxLayout *>(page)->addStretch(1);
}

// Makes one line of the table, either the headings or a day, with a divider under it. A figure
// that reads is formatted, and one that does not is shown as it came, so the cashier can see what
// was wrong with it.
QWidget *AdvBankTransferScreen::dataRow(const Json &row, bool onlyTitle)
{
    auto *line = new QWidget;
    line->setObjectName(onlyTitle ? QStringLiteral("depositHeader") : QStringLiteral("depositDay"));
    auto *v = new QVBoxLayout(line);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *l = new QHBoxLayout;
    l->setContentsMargins(0, 8, 0, 8);
    if (onlyTitle) {
        l->addWidget(advBankCell(tr_("txt_date"), Qt::AlignLeading), 1);
        for (const char *key : {"sale_cash", "txt_cash_out", "cash"})
            l->addWidget(advBankCell(tr_(key), Qt::AlignHCenter), 1);
    } else {
        // A day or a figure that does not read is shown as sent (and counted as nothing).
        const QString sent = JsonText::get(row, "date_param", QString(), true);
        const QDate day = QDate::fromString(sent, QStringLiteral("yyyy-MM-dd"));
        l->addWidget(advBankCell(day.isValid() ? day.toString(kShownDateFormat) : sent, Qt::AlignLeading), 1);
        const auto figure = [&row](const std::optional<ExactAmount> &value, const char *key) {
            return value ? PrintFormat::setFormat(value->text()) : JsonText::get(row, key, QString(), true);
        };
        l->addWidget(
            advBankCell(figure(AdvBankTransferState::dayValue(row, "cash_sale"), "cash_sale"), Qt::AlignTrailing), 1);
        l->addWidget(
            advBankCell(figure(AdvBankTransferState::dayValue(row, "cash_expense"), "cash_expense"), Qt::AlignTrailing),
            1);
        // The cash column is worked out here and has no sent text to fall back on. It stays blank
        // when the sale or the expense does not read, which is also when the day is left out of
        // the total.
        const std::optional<ExactAmount> cash = AdvBankTransferState::dayCash(row);
        l->addWidget(advBankCell(cash ? PrintFormat::setFormat(cash->text()) : QString(), Qt::AlignTrailing), 1);
    }
    v->addLayout(l);
    v->addWidget(CashFormBox::divider());
    return line;
}

// Stores the picked day and shows it, but does not load anything: the table and the available cash
// remain those of the last search until the cashier searches again. A cancelled picker changes
// nothing.
QCoro::Task<void> AdvBankTransferScreen::selectDate(bool start)
{
    QPointer<AdvBankTransferScreen> self(this);
    const QDate today = Platform::clock().now().date();
    const std::optional<QDate> picked
        = co_await velkoCustom::chooseDate(this, start ? m_state->startDate() : m_state->endDate(), today);
    // The screen can be gone by the time the picker closes, so self is tested before any member is
    // touched.
    if (!self || !picked)
        co_return;
    if (start)
        m_state->setStartDate(*picked);
    else
        m_state->setEndDate(*picked);
    showDates();
}

// Asks for confirmation, sends the deposit and leaves the screen if it is accepted. A refused
// deposit keeps the screen open with the typed text in place, and shows the service's message if
// there is one.
QCoro::Task<void> AdvBankTransferScreen::submitClick()
{
    if (m_sending)
        co_return;
    QPointer<AdvBankTransferScreen> self(this);
    VelkoAlert::Action yes = [](QWidget *part) { VelkoDialog::finish(part, QStringLiteral("yes")); };
    VelkoAlert::Action no = [](QWidget *part) { VelkoDialog::finish(part, QStringLiteral("no")); };
    const std::optional<QString> answer = velkoAlert::asText(
        co_await VelkoAlert::customAlertDialog(tr_("txt_are_sure"), tr_("alert_msg_bank_deposite"), yes, no, this));
    // A dialog closed without an answer gives an empty optional, which differs from "yes" and so
    // counts as no.
    if (!self || answer != u"yes"_qs)
        co_return;
    // A second confirmation while the deposit is on its way would record it twice.
    m_sending = true;
    const Json reply = co_await m_state->send(m_depositText->text(), m_noteText->text());
    if (!self)
        co_return;
    // Cleared on refusal as well, or the cashier could not try again after correcting the amount.
    m_sending = false;
    if (api_service::isAccepted(reply)) {
        if (Navigator *nav = m_scope.navigator())
            nav->pop();
        co_return;
    }
    if (reply.is_object() && reply.contains("message"))
        ApiResponse::showMsg(JsonText::get(reply, "message", QString(), true));
}

void AdvBankTransferScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rebuilding only when the orientation flips keeps the fields, and the focus in them, through
    // other size changes.
    if (isPortrait() != m_builtPortrait)
        buildFrame();
}
