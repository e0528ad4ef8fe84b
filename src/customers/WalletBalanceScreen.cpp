/*
 * Builds the screen for a new wallet amount or an existing ledger entry and leaves the decisions
 * to WalletBalanceState. Input flows into the state: the keypad sets the amount, the comment field
 * the comment, a chip the payment type, and a button starts save, update or delete. The state's
 * changed signal repaints the chips and validates the fields again, whose validators return the
 * state's error texts. Asking before a delete and leaving the screen are ports handed to the
 * state. placeParts() arranges form, buttons and keypad by orientation.
 */
#include "customers/WalletBalanceScreen.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "ui/alerts/DeleteAlert.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoKeyPad1.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPointer>

namespace {

// Passed to run() as an int, which lets the enum stay local to these functions.
enum WalletAction { WalletSave, WalletUpdate, WalletDelete };

} // namespace

WalletBalanceScreen::WalletBalanceScreen(AppScope &scope, WalletBalanceArgs args, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    WalletBalanceState::Ports ports;
    // An alert that yields no text is reported as an empty string, so the state gets a plain
    // QString either way.
    ports.askDelete = [this]() -> QCoro::Task<QString> {
        auto *alert = new DeleteAlert(tr_("txt_are_sure"), tr_("are_you_sure_to_delete"), this);
        const std::optional<QString> answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(this, alert));
        co_return answer.value_or(QString());
    };
    ports.close = [this](QVariant result) {
        if (Navigator *nav = m_scope.navigator())
            nav->pop(result);
    };
    // args is moved into the state here; formUI() reads the ledger back through m_state->args().
    m_state = new WalletBalanceState(std::move(args), scope.placeOrderProvider(), std::move(ports), this, this);
    m_amountText = new VelkoTextController(QString(), this);
    m_commentText = new VelkoTextController(QString(), this);
    // The comment alone is followed by a signal. The amount field is read-only, and the keypad's
    // callback writes its text to the state itself.
    connect(m_commentText, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state->comment = t; });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(AppLocalizations::of().translate(m_state->titleKey()), this, m_scope));
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("walletPanel"));
    panel->setStyleSheet(QStringLiteral("#walletPanel{border:1px solid %1;border-radius:8px;}")
                             .arg(ColorHelper::theme().divider.name()));
    m_split = new QBoxLayout(QBoxLayout::TopToBottom, panel);
    m_split->setContentsMargins(12, 12, 12, 12);
    m_split->setSpacing(12);
    m_first = new QVBoxLayout;
    m_second = new QVBoxLayout;
    m_split->addLayout(m_first);
    m_split->addLayout(m_second);
    auto *margin = new QVBoxLayout;
    margin->setContentsMargins(10, 10, 10, 10);
    margin->addWidget(panel);
    l->addLayout(margin, 1);

    // Runs before the parts are built, because the amount, the payment chips and the keypad's
    // starting text are each read from the state once, during construction.
    m_state->getData();
    m_amountText->setText(m_state->amount);
    m_form = formUI();
    // An entry that can't be edited gets neither buttons nor keypad, so placeParts() tests each
    // pointer.
    if (m_state->editable()) {
        m_buttons = btnUI();
        m_keypad = static_cast<VelkoKeyPad1 *>(keyPadUI());
    }
    // Connected once the fields exist, since showErrors() uses m_amount without a test.
    connect(m_state, &WalletBalanceState::changed, this, [this] {
        showChoice();
        showErrors();
    });
    placeParts();
}

QWidget *WalletBalanceScreen::formUI()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("walletForm"));
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    VelkoTextField::Options amount;
    amount.ctrl = m_amountText;
    amount.hintTxt = tr_("enter_value");
    amount.isReadOnly = true;
    amount.txtStyle = ColorHelper::font(18);
    // The field's own text is ignored: the state judges the amount and this passes its message on.
    // No value means there is no error.
    amount.validatorFun = [this](const QString &) -> std::optional<QString> {
        if (m_state->amountError().isEmpty())
            return std::nullopt;
        return m_state->amountError();
    };
    m_amount = new VelkoTextField(tr_("enter_value"), amount);
    m_amount->setObjectName(QStringLiteral("amount"));
    v->addWidget(m_amount);
    // An existing entry shows its payment type as plain text and gets a comment field; a new one
    // gets chips to choose from. A missing ledger or payment text leaves the part after the colon
    // empty.
    if (m_state->isEdit()) {
        auto *line = new QLabel(tr_("payment_type") + QStringLiteral(": ")
            + m_state->args().ledger.value_or(LedgerPojo()).payment_mode_text.value_or(QString()));
        line->setTextFormat(Qt::PlainText);
        line->setObjectName(QStringLiteral("paymentLine"));
        line->setFont(ColorHelper::font(16));
        line->setWordWrap(true);
        v->addWidget(line);
        VelkoTextField::Options comment;
        comment.ctrl = m_commentText;
        comment.hintTxt = tr_("txt_comment");
        comment.txtStyle = ColorHelper::font(18);
        comment.isReadOnly = !m_state->editable();
        comment.validatorFun = [this](const QString &) -> std::optional<QString> {
            if (m_state->commentError().isEmpty())
                return std::nullopt;
            return m_state->commentError();
        };
        m_comment = new VelkoTextField(tr_("txt_comment"), comment);
        m_comment->setObjectName(QStringLiteral("comment"));
        v->addWidget(m_comment);
    } else {
        v->addWidget(payModeUI());
    }
    v->addStretch(1);
    return form;
}

QWidget *WalletBalanceScreen::payModeUI()
{
    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    auto *heading = new QLabel(tr_("payment_type"));
    heading->setFont(ColorHelper::font(16, true));
    v->addWidget(heading);
    auto *chips = new QWidget;
    auto *flow = new ChipFlowLayout(chips, 8);
    const QList<PaymentMode> &types = m_state->paymentTypes();
    for (int i = 0; i < types.size(); ++i) {
        // The index is captured by value and serves three places: paymentTypes(), m_chips and the
        // chosen() that showChoice() compares with.
        QWidget *chip = velkoCustom::chipUI1(
            types.at(i).type.value_or(QString()), false, this, [this, i](bool) { m_state->choose(i); });
        chip->setObjectName(QStringLiteral("chip_%1").arg(i));
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    v->addWidget(chips);
    return box;
}

QWidget *WalletBalanceScreen::btnUI()
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    // A new entry has nothing to delete, so Save stands alone.
    if (!m_state->isEdit()) {
        auto *save = new VelkoButton(tr_("txt_save"), [this] { run(WalletSave); });
        save->setObjectName(QStringLiteral("save"));
        h->addWidget(save);
        return row;
    }
    auto *update = new VelkoButton(tr_("btn_update"), [this] { run(WalletUpdate); });
    update->setObjectName(QStringLiteral("update"));
    auto *remove = new VelkoButtonRed(tr_("btn_delete"), [this] { run(WalletDelete); });
    remove->setObjectName(QStringLiteral("delete"));
    h->addWidget(update, 1);
    h->addWidget(remove, 1);
    return row;
}

QWidget *WalletBalanceScreen::keyPadUI()
{
    auto *pad = new VelkoKeyPad1(
        [this](const QString &text) {
            // Keypad input takes the focus from the field that had it, such as the comment.
            if (QWidget *f = focusWidget())
                f->clearFocus();
            // State and field are written together, as no connection made here carries
            // m_amountText into the state.
            m_state->amount = text;
            m_amountText->setText(text);
        },
        m_state->amount);
    pad->setObjectName(QStringLiteral("keypad"));
    pad->setAmountInput(AmountInput::money());
    return pad;
}

QCoro::Task<void> WalletBalanceScreen::run(int action)
{
    // The state can close the screen through its port while the action runs, so the guard decides
    // whether errors can still be shown.
    QPointer<WalletBalanceScreen> self(this);
    // A value other than the first two deletes, so a new action needs its own branch ahead of the
    // else.
    if (action == WalletSave)
        co_await m_state->save();
    else if (action == WalletUpdate)
        co_await m_state->editBal();
    else
        co_await m_state->delBal();
    if (self)
        showErrors();
}

void WalletBalanceScreen::showChoice()
{
    // When chosen() matches no index, the chips are all left unselected.
    for (int i = 0; i < m_chips.size(); ++i)
        velkoCustom::setChipUI1Selected(m_chips.at(i), m_state->chosen() == i);
}

void WalletBalanceScreen::showErrors()
{
    m_amount->validate();
    // Null for a new entry, whose form has no comment field.
    if (m_comment)
        m_comment->validate();
}

void WalletBalanceScreen::placeParts()
{
    const bool portrait = isPortrait();
    // Resizing calls this again and again, but the parts move only when the orientation flips.
    // m_placed lets the first call through whatever m_placedPortrait holds.
    if (m_placed && portrait == m_placedPortrait)
        return;
    m_placed = true;
    m_placedPortrait = portrait;
    // A part sits in one of the two columns at most. Removing it from a layout that lacks it does
    // nothing, so both are tried without tracking which one holds it.
    for (QWidget *w : {m_form, m_buttons, static_cast<QWidget *>(m_keypad)})
        if (w) {
            m_first->removeWidget(w);
            m_second->removeWidget(w);
        }
    m_split->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_first->addWidget(m_form, 1);
    // Landscape puts the buttons under the form. Portrait adds them to the second column ahead of
    // the keypad, so they lie between form and keypad.
    if (!portrait && m_buttons)
        m_first->addWidget(m_buttons);
    if (portrait && m_buttons)
        m_second->addWidget(m_buttons);
    if (m_keypad)
        m_second->addWidget(m_keypad, 1);
    // Portrait: the form the upper four tenths; landscape: the form beside the keypad.
    m_split->setStretch(0, portrait ? 4 : 1);
    // With neither keypad nor buttons the second column gets no stretch, and the form fills the
    // panel.
    m_split->setStretch(1, m_keypad || m_buttons ? (portrait ? 6 : 1) : 0);
}

void WalletBalanceScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The base class handles the resize first; turning the screen arrives here as a new size.
    placeParts();
}

QWidget *WalletBalanceScreen::part(const QString &name) const
{
    QWidget *w = findChild<QWidget *>(name);
    // isVisibleTo() tells whether the part would show once the screen does, so this works before
    // the screen is shown. An unknown name and a hidden part both give null.
    return w && w->isVisibleTo(this) ? w : nullptr;
}
