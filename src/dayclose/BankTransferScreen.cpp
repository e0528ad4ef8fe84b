/*
 * Shows the bank deposit form above the list of earlier deposits, and carries the user's taps to
 * BankTransferState. The state loads and deletes deposits and emits changed(); rebuild() answers
 * by throwing away the page's widgets and building them anew from the state. What must outlive a
 * rebuild, such as the text controllers, the saved texts and the sending flag, therefore belongs
 * to the screen and not to the form. Deleting and saving are coroutines that can outlast the
 * screen, so they check a QPointer before they touch it again.
 */
#include "dayclose/BankTransferScreen.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "dayclose/BankTransferState.h"
#include "dayclose/CashAmount.h"
#include "dayclose/CashFormBox.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/alerts/DeleteAlert.h"
#include "ui/controls/LayoutReset.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/AppScope.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/VelkoTheme.h"

#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// The first rebuild() draws an empty form at once, because open() finishes only after network
// replies and may end without emitting changed(). The connection is made before open() so that its
// signal is not missed. The task is not awaited: a QCoro task starts running when called and goes
// on by itself.
BankTransferScreen::BankTransferScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new BankTransferState(this))
    , m_amountText(new VelkoTextController(QString(), this))
    , m_noteText(new VelkoTextController(QString(), this))
{
    setObjectName(QStringLiteral("bankTransfer"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeClosingBar(tr_("item_bank_transfer").toUpper(), this, m_scope));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body = new QWidget;
    new QVBoxLayout(m_body);
    scroll->setWidget(m_body);
    l->addWidget(scroll, 1);
    connect(m_state, &BankTransferState::changed, this, &BankTransferScreen::rebuild);
    rebuild();
    m_state->open();
}

// Builds the whole page from the current state. It runs once from the constructor and again after
// each changed(), so widget pointers taken from the accessors before a rebuild must not be used
// after it.
void BankTransferScreen::rebuild()
{
    QLayout *page = m_body->layout();
    // The form sits in a nested row: its old rows and their delete icons go with it.
    LayoutReset::clear(page);
    // These pointers must not outlast the cleared widgets. m_history is set again only when there
    // are deposits, so historySection() returns null for an empty history.
    m_deletes.clear();
    m_history = nullptr;
    page->setContentsMargins(10, 10, 10, 10);

    m_form = new VelkoForm;
    auto *f = new QVBoxLayout(m_form);
    f->setContentsMargins(0, 0, 0, 0);
    f->setSpacing(16);
    // The currency prefix stays empty until the state has finished its opening steps. The callback
    // fills m_amount when the form is saved, not at each key press, so m_amount is current only
    // after a successful submit.
    m_amountField = CashFormBox::amountField(m_amountText,
        m_state->showsCurrency() ? m_scope.placeOrderProvider().currency() : QString(),
        [this](const QString &text) { m_amount = text; });
    m_amountField->setObjectName(QStringLiteral("bankAmount"));
    f->addWidget(m_amountField);
    m_noteField = CashFormBox::noteField(m_noteText, tr_("txt_note"), [this](const QString &text) { m_note = text; });
    m_noteField->setObjectName(QStringLiteral("bankNote"));
    f->addWidget(m_noteField);
    m_save = new VelkoButton(tr_("txt_save").toUpper(), [this] { save(); });
    m_save->setObjectName(QStringLiteral("bankSave"));
    f->addWidget(m_save);
    if (!m_state->history().isEmpty()) {
        m_history = new QWidget;
        m_history->setObjectName(QStringLiteral("bankHistory"));
        auto *h = new QVBoxLayout(m_history);
        h->setContentsMargins(0, 8, 0, 0);
        h->setSpacing(0);
        auto *heading = new QLabel(tr_("txt_history"));
        QFont bold = ColorHelper::font(18);
        bold.setBold(true);
        heading->setFont(bold);
        h->addWidget(heading);
        // Index -1 stands for the header line, so three deposits give four rows and four entries
        // in m_deletes.
        for (int i = -1; i < m_state->history().size(); ++i) {
            h->addWidget(historyRow(i));
            h->addWidget(CashFormBox::divider());
        }
        f->addWidget(m_history);
    }
    m_box = CashFormBox::make(m_form);
    // The window is passed in because the box has no parent yet: its own window() would be the box
    // itself, which is why fitToWindow() would measure the wrong widget here.
    CashFormBox::fit(m_box, window()->size());
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // The stretch of 100 against 1 on each side gives the box nearly all the width; once it
    // reaches its maximum width, the spare room goes to both sides and centres it.
    row->addWidget(m_box, 100);
    row->addStretch(1);
    static_cast<QVBoxLayout *>(page)->addLayout(row);
    static_cast<QVBoxLayout *>(page)->addStretch(1);
}

// Builds one line of the history, or the column titles for a negative index. The header goes
// through the same code with an empty object as its row, so its cells line up with those of the
// deposits below, including the space of the delete icon.
QWidget *BankTransferScreen::historyRow(int index)
{
    const VelkoTheme &theme = ColorHelper::theme();
    const bool header = index < 0;
    const Json row = header ? Json::object() : m_state->history().at(index);
    const bool live = !header && BankTransferState::deletable(row, Platform::clock().now().date());
    auto *line = new QWidget;
    line->setObjectName(header ? QStringLiteral("bankHistoryHeader") : QStringLiteral("bankHistoryRow"));
    auto *l = new QHBoxLayout(line);
    l->setContentsMargins(0, 6, 0, 6);
    auto *remove = new QPushButton;
    remove->setObjectName(QStringLiteral("bankDelete"));
    remove->setFlat(true);
    // An icon that cannot be used is painted in the page's background colour, so it blends in
    // while still taking its 48 pixels.
    const QColor colour = live ? ColorHelper::color(ColorHelper::k_red) : theme.pageBg;
    remove->setIcon(VelkoIcons::icon(VelkoIcons::Delete, colour, 24));
    remove->setIconSize(QSize(24, 24));
    remove->setMinimumSize(48, 48);
    remove->setProperty("iconColour", colour);
    // An inert icon keeps its place and colour but takes no tap.
    remove->setEnabled(live);
    // The row is captured by value because the state clears and refills its history while this
    // button may still exist. The local button hides the method of the same name, hence
    // this->remove.
    if (live)
        connect(remove, &QPushButton::clicked, this, [this, row] { this->remove(row); });
    m_deletes.append(remove);
    l->addWidget(remove, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *pair = new QHBoxLayout;
    const auto cell = [](const QString &text, const char *name) {
        auto *label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QLatin1String(name));
        label->setFont(ColorHelper::font(16));
        label->setWordWrap(true);
        return label;
    };
    pair->addWidget(
        cell(header ? tr_("txt_amount") : PrintFormat::setFormat(JsonText::get(row, "bank_deposite", QString(), true)),
            "bankHistoryAmount"),
        1);
    pair->addWidget(
        cell(header ? tr_("time_title") : JsonText::get(row, "deposite_time", QString(), true), "bankHistoryTime"), 1);
    texts->addLayout(pair);
    const QString note = header ? QString() : JsonText::get(row, "notes", QString(), true);
    if (!note.isEmpty())
        texts->addWidget(cell(note, "bankHistoryNote"));
    l->addLayout(texts, 1);
    return line;
}

// Asks first and deletes only on the answer "yes"; a dialog closed without an answer yields no
// value, which also differs from "yes". The row is taken by value since the coroutine is suspended
// while the dialog is open. Nothing is redrawn here: after a successful delete the state reloads
// and its changed() rebuilds the page.
QCoro::Task<void> BankTransferScreen::remove(Json row)
{
    QPointer<BankTransferScreen> self(this);
    const std::optional<QString> answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(
        this, new DeleteAlert(tr_("delete_alert"), tr_("are_you_sure_to_delete"), this)));
    if (!self || answer != u"yes"_qs)
        co_return;
    co_await m_state->remove(std::move(row));
}

// Submitting the form checks the fields and hands their texts to m_amount and m_note, so it has to
// come before sendData(). A refused form ends the call with nothing sent.
QCoro::Task<void> BankTransferScreen::save()
{
    if (m_sending || !m_form || !m_form->submit(this))
        co_return;
    QPointer<BankTransferScreen> self(this);
    // A second tap while the deposit is on its way would record it twice.
    m_sending = true;
    const bool sent = co_await m_state->sendData(m_amount, m_note);
    if (!self)
        co_return;
    // Cleared after a failure too, so that the user can try again, and before leaving, because
    // popping the route may end this screen.
    m_sending = false;
    CashFormBox::leaveWhenSent(m_scope, sent);
}

void BankTransferScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    CashFormBox::fitToWindow(m_box);
}
