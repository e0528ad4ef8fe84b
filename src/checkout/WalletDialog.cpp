/*
 * Builds the widgets of the wallet dialog around one state object, picked by kind, that does the
 * searching and deciding. Typed text flows from the text controller into the state's searchText,
 * and the buttons call straight into the state. The state answers with signals: changed leads to
 * rebuild(), which derives the visible lines and buttons from the customer and the balance rule,
 * and finished closes the dialog with a result map. In the other direction the state reaches the
 * screen through the ports filled in the constructor. Code that resumes after a wait checks a
 * QPointer first, since the dialog can be gone by then.
 */
#include "checkout/WalletDialog.h"

#include "checkout/CanteenWalletDialogState.h"
#include "checkout/CustWalletDialogState.h"
#include "checkout/FoodCourtWalletDialogState.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "customers/AddCustAlert.h"
#include "customers/CustomerListDialog.h"
#include "customers/VelkoAutoComplete.h"
#include "ui/alerts/AlertParts.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWalletLineSize = 18;

// Customer breaks out of the switch to the final return, so a value outside the three cases also
// ends with the customer state. That state alone takes the preset customer and table order; the
// other two ignore them. The parent owns the new object, so the dialog does not delete it.
WalletDialogState *makeWalletState(const WalletDialog::Args &args, WalletDialogState::Ports ports, QObject *parent)
{
    switch (args.kind) {
    case WalletDialog::Kind::Canteen:
        return new CanteenWalletDialogState(args.payable, std::move(ports), parent);
    case WalletDialog::Kind::FoodCourt:
        return new FoodCourtWalletDialogState(args.payable, std::move(ports), parent);
    case WalletDialog::Kind::Customer:
        break;
    }
    return new CustWalletDialogState(args.payable, args.customer, args.tableOrder, std::move(ports), parent);
}

} // namespace

WalletDialog::WalletDialog(
    Args args, const PlaceOrderProvider &provider, Navigator *navigator, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_provider(provider)
    , m_navigator(navigator)
{
    WalletDialogState::Ports ports;
    ports.addCustomer = [this]() { return AddCustAlert::open(this); };
    ports.pickCustomer = [this](QList<CustomerPojo> found) { return CustomerListDialog::pick(this, std::move(found)); };
    // Without a navigator the port stays empty. The state tests it before the top-up and before
    // the add-member question, so those paths end quietly instead of calling an empty function.
    if (navigator)
        ports.push = [this](QString name, QVariant argument) { return push(std::move(name), std::move(argument)); };
    // Yes and no finish the alert with true and false, while a dismissed alert brings no value;
    // the caller can thus tell a refusal from no answer. After the wait just locals are read,
    // because the lambda's captures live in the state and go with the dialog.
    ports.question = [this](QString title, QString message) -> QCoro::Task<std::optional<bool>> {
        QPointer<WalletDialog> self(this);
        VelkoAlert::Action yes = [](QWidget *part) { VelkoDialog::finish(part, true); };
        VelkoAlert::Action no = [](QWidget *part) { VelkoDialog::finish(part, false); };
        const std::optional<QVariant> answer = co_await VelkoAlert::customAlertDialog(title, message, yes, no, this);
        if (!self || !answer || answer->typeId() != QMetaType::Bool)
            co_return std::nullopt;
        co_return answer->toBool();
    };
    ports.dropFocus = [this] {
        if (QWidget *f = focusWidget())
            f->clearFocus();
    };
    // The ports are moved into the state here, so they must be complete before this call; a port
    // assigned afterwards would not reach it.
    m_state = makeWalletState(args, std::move(ports), this);
    AlertParts::fitBoxWidth(this, context);

    auto *l = AlertParts::barColumn(this, tr_("search_customer"), this);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(10);
    m_text = new VelkoTextController(QString(), this);
    // This handler stores the text and emits nothing, so a text the state puts into the field
    // through searchTextReplaced comes back here once and the exchange ends.
    connect(m_text, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state->searchText = t; });
    // The cast gives null for the canteen and food court states, which then get the plain search
    // field below.
    auto *cust = qobject_cast<CustWalletDialogState *>(m_state);
    if (cust) {
        // The customer wallet suggests cached customers and refuses an empty search.
        cust->start();
        auto *complete = new VelkoAutoComplete(
            cust->suggestions, m_text,
            [this] {
                // The callback goes through m_search, which is assigned after the constructor of
                // the completer has returned, so it must not run before then.
                if (m_search->validate())
                    m_state->searchCust();
            },
            &CustWalletDialogState::validate, QString(), tr_("txt_search"));
        m_search = complete->search();
        body->addWidget(complete);
    } else {
        VelkoSearch::Options opt;
        // This field starts the search without the validate() step that the customer field makes.
        opt.searchClick = [this] { m_state->searchCust(); };
        m_search = new VelkoSearch(m_text, opt);
        body->addWidget(m_search);
    }

    // The customer lines and the balance check share this one container, so hiding it takes them
    // all off the screen while no customer is set. The add and confirm buttons stand outside it
    // and are switched separately.
    m_block = new QWidget;
    m_block->setObjectName(QStringLiteral("walletCustomer"));
    auto *b = new QVBoxLayout(m_block);
    b->setContentsMargins(0, 8, 0, 0);
    b->setSpacing(6);
    auto *heading = new QLabel(tr_("customer_details"));
    heading->setFont(ColorHelper::font(kWalletLineSize, true));
    b->addWidget(heading);
    m_name = line(QStringLiteral("walletName"));
    m_phone = line(QStringLiteral("walletPhone"));
    m_tax = line(QStringLiteral("walletTax"));
    m_payable = line(QStringLiteral("walletPayable"));
    m_balance = line(QStringLiteral("walletBalance"));
    m_message = line(QStringLiteral("walletMessage"));
    for (QLabel *x : {m_name, m_phone, m_tax, m_payable, m_balance, m_message})
        b->addWidget(x);
    m_check = new VelkoButtonOrange(tr_("check_online_balance"), [this] { m_state->checkBal(); });
    m_check->setObjectName(QStringLiteral("walletCheck"));
    b->addWidget(m_check);
    body->addWidget(m_block);
    body->addStretch(1);

    const bool tall = true; // finger-sized
    m_add = new VelkoButton(
        tr_("add_wallet_balance"), [this] { m_state->addBalance(); }, 0, nullptr, false, tall);
    m_add->setObjectName(QStringLiteral("walletAdd"));
    body->addWidget(m_add);
    // The caption is left empty because it depends on the decision: rebuild() puts in the text for
    // a debit or for credit.
    m_confirm = new VelkoButton(
        QString(), [this] { m_state->confirm(); }, 0, nullptr, false, tall);
    m_confirm->setObjectName(QStringLiteral("walletConfirm"));
    body->addWidget(m_confirm);
    l->addLayout(body);

    connect(m_state, &WalletDialogState::searchTextReplaced, m_text, &VelkoTextController::setText);
    connect(m_state, &WalletDialogState::changed, this, &WalletDialog::rebuild);
    connect(m_state, &WalletDialogState::finished, this,
        [this](const QVariantMap &result) { VelkoDialog::finish(this, result); });
    // start() ran before these signals were connected, so a text it had already placed in
    // searchText did not reach the field. It is copied over here, and the rebuild() below likewise
    // picks up a customer set early.
    if (!m_state->searchText.isEmpty())
        m_text->setText(m_state->searchText);
    rebuild();
    m_search->lineEdit()->setFocus();
}

// Plain text keeps a customer name that contains markup, such as <b>A</b>, on screen as it is
// written. The label has no parent yet; the layout it is added to gives it one.
QLabel *WalletDialog::line(const QString &name)
{
    auto *x = new QLabel;
    x->setTextFormat(Qt::PlainText);
    x->setObjectName(name);
    x->setFont(ColorHelper::font(kWalletLineSize));
    x->setWordWrap(true);
    return x;
}

// Sets visibility before text. Without a customer it returns early and leaves old texts in the
// labels, which do not show because their block is hidden.
void WalletDialog::rebuild()
{
    const std::optional<CustomerPojo> &c = m_state->customer();
    const WalletBalanceRule rule = m_state->rule();
    m_block->setVisible(c.has_value());
    // Three conditions must hold: a customer, a state that offers the top-up, and a navigator to
    // open its route. The navigator is a QPointer, so the button also goes at the next rebuild
    // once that object is destroyed.
    m_add->setVisible(c && m_state->offersAddBalance() && m_navigator);
    const QString confirmKey = rule.confirmKey();
    m_confirm->setVisible(c && !confirmKey.isEmpty());
    if (!confirmKey.isEmpty())
        m_confirm->setText(AppLocalizations::of().translate(confirmKey));
    m_check->setVisible(c && m_state->offersBalanceCheck());
    if (!c)
        return;
    const QString currency = m_provider.currency();
    m_name->setText(c->name.value_or(QString()));
    m_phone->setText(c->phone_no.value_or(QString()));
    const bool hasTax = c->tax_id && !c->tax_id->isEmpty();
    m_tax->setVisible(hasTax);
    m_tax->setText(hasTax ? tr_("txt_tax") + QStringLiteral(" # ") + *c->tax_id : QString());
    m_payable->setText(
        tr_("txt_payable_amount") + QStringLiteral(": ") + currency + PrintFormat::setFormat(m_state->payable()));
    m_balance->setVisible(rule.balance.has_value());
    if (rule.balance)
        m_balance->setText(
            tr_("current_balance") + QStringLiteral(": ") + currency + PrintFormat::setFormat(*rule.balance));
    const QColor red = ColorHelper::color(ColorHelper::REDCLR);
    // Black or red follows the decision, not the sign of the balance. A balance of 50 against a
    // bill of 80 is red even when credit is allowed, while 80 against 80 is a debit and keeps the
    // normal colour.
    const bool covered = rule.decision == WalletBalanceRule::Decision::Debit;
    m_balance->setStyleSheet(covered ? QString() : QStringLiteral("color:%1;").arg(red.name()));
    // A short balance takes the single message line before the state's own note. It shows under
    // credit too, next to the credit button, because shortOfBill is set in both cases.
    QString message = rule.shortOfBill ? tr_("insufficient_wallet_balance") : QString();
    if (message.isEmpty())
        message = m_state->note();
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
    m_message->setStyleSheet(QStringLiteral("color:%1;").arg(red.name()));
}

QCoro::Task<QVariant> WalletDialog::push(QString name, QVariant argument)
{
    if (!m_navigator)
        co_return QVariant();
    // All three pointers can turn null while the route is open, so they are held in locals of the
    // coroutine and tested again after the wait. A null dialog, when the widget stands in none,
    // just skips the hiding.
    QPointer<WalletDialog> self(this);
    QPointer<VelkoDialog> dialog(VelkoDialog::of(this));
    QPointer<Navigator> nav(m_navigator);
    // The route's page lies under the dialog's veil; it comes back once the page has closed.
    if (dialog)
        dialog->hide();
    const QVariant result = co_await nav->pushNamed(name, argument);
    if (dialog && self)
        dialog->show();
    co_return result;
}

QCoro::Task<std::optional<QVariantMap>> WalletDialog::open(
    QWidget *context, Args args, const PlaceOrderProvider &provider, Navigator *navigator)
{
    // The dialog keeps the provider by reference, so the provider has to outlive it.
    auto *part = new WalletDialog(std::move(args), provider, navigator, context);
    const std::optional<QVariant> v = co_await velkoAlert::openAlertDialog(context, part);
    // A dismissal gives no value, and a value of another type is treated the same way, so callers
    // get either the map sent by finished or none.
    if (!v || v->typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return v->toMap();
}
