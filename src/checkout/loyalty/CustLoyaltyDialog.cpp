/*
 * Shows a customer's details and points, and closes with a value whose type tells the caller what
 * was chosen. The state object holds the data and the rules; it reaches other dialogs through the
 * callbacks handed to it at construction, so it needs no widget of its own. Edits flow into the
 * state through bound fields and controllers, and its changed signal brings refresh, which writes
 * the state back to the widgets. The buttons pass their result to finishWith, which closes the
 * dialog if there is one, and answer later sorts that value by type. The state must be loaded
 * before the form is built, and the widgets must exist before refresh is connected.
 */
#include "checkout/loyalty/CustLoyaltyDialog.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "customers/AddCustAlert.h"
#include "customers/AddCustomerDialog.h"
#include "customers/AddressListDialog.h"
#include "customers/CustomFieldFormView.h"
#include "customers/CustomerListDialog.h"
#include "customers/VelkoAutoComplete.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/CalendarField.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Plain text is forced because QLabel otherwise guesses the format and would render text that
// looks like markup.
QLabel *loyaltyLabel(const QString &text, int size, bool bold)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ColorHelper::font(size, bold));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::theme().text.name()));
    return l;
}

} // namespace

CustLoyaltyDialog::CustLoyaltyDialog(
    CustLoyaltyDialogState::Inputs inputs, const PlaceOrderProvider *provider, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_provider(provider)
{
    setObjectName(QStringLiteral("custLoyaltyDialog"));
    // Each callback opens its dialog over this widget and captures this, which holds because the
    // state is created as a child of the dialog.
    CustLoyaltyDialogState::Pickers p;
    p.customer = [this](QList<CustomerPojo> found) { return CustomerListDialog::pick(this, std::move(found)); };
    p.askAdd = [this] { return AddCustAlert::open(this); };
    p.addCustomer = [this](QString text) { return AddCustomerDialog::open(this, std::move(text)); };
    p.address = [this](QList<AddressPojo> list) { return AddressListDialog::open(this, std::move(list)); };
    // The last day is passed to chooseDate before the first one, the reverse of this lambda's own
    // parameter order.
    p.date = [this](QDate start, QDate first, QDate last) { return velkoCustom::chooseDate(this, start, last, first); };
    p.time = [this](QDateTime at) { return velkoCustom::chooseTime(this, at); };
    p.dropFocus = [this] {
        // focusWidget() is null when nothing inside the dialog has taken the focus.
        if (QWidget *f = focusWidget())
            f->clearFocus();
    };
    m_state = new CustLoyaltyDialogState(std::move(inputs), std::move(p), this);
    AlertParts::fitBoxWidth(this, context);
    // The reads of the settings and local tables come first: the form is built over them.
    m_state->getData();
    m_state->getInfo();

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The bar's callback closes with false, the same value as the close button, so answer reports
    // both as a flag.
    l->addWidget(velkoAppBar::velkoAP(tr_("loyalty_points"), this, nullptr, [this] { finishWith(false); }));

    m_form = new VelkoForm;
    m_form->setObjectName(QStringLiteral("loyaltyForm"));
    m_form->setAttribute(Qt::WA_StyledBackground);
    m_form->setStyleSheet(QStringLiteral("#loyaltyForm{background:transparent;}"));
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(10);

    const CustLoyaltyDialogState::Inputs &in = m_state->inputs();
    // Decided once, while building. Without the search m_searchCtrl is not created, which is why
    // refresh tests it before use.
    if (m_state->showSearch()) {
        m_searchCtrl = new VelkoTextController(QString(), this);
        connect(m_searchCtrl, &VelkoTextController::textChanged, this,
            [this](const QString &text) { m_state->searchText = text; });
        m_search = new VelkoAutoComplete(
            m_state->suggestions, m_searchCtrl, [this] { m_state->searchCust(); }, {}, m_state->lastCustNo,
            tr_("search_by_contact_number"));
        body->addWidget(m_search);
    }

    m_details = new QWidget;
    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(10);
    // These options are shared and changed step by step: name and phone are both read-only, and
    // the phone replaces the validator and adds the dialling keyboard. A field added in between
    // inherits whatever is set at that point.
    VelkoTextField::Options opt;
    opt.isReadOnly = true;
    opt.validatorFun = [this](const QString &t) { return m_state->nameError(t); };
    // The field is bound to the state's own string by address, so that string has to stay a member
    // of the state and not a temporary.
    m_name = m_bound.field(tr_("txt_name"), opt, &m_state->name);
    details->addWidget(m_name);
    opt.textInputType = Qt::ImhDialableCharactersOnly;
    opt.validatorFun = [this](const QString &t) { return m_state->phoneError(t); };
    m_phone = m_bound.field(tr_("txt_phone"), opt, &m_state->phone);
    details->addWidget(m_phone);
    m_birthCtrl = new VelkoTextController(QString(), this);
    m_birth = CalendarField::make(tr_("birth_date"), m_birthCtrl, [this] { m_state->selectDate(); });
    // Lets eventFilter open the date picker from the keyboard, since a click is not the only way
    // to reach the field.
    m_birth->editor()->installEventFilter(this);
    details->addWidget(m_birth);
    m_tax = m_bound.field(tr_("tax_no"), {}, &m_state->taxId);
    details->addWidget(m_tax);
    // The custom fields are laid out here and not in refresh, so the state's list has to be filled
    // before this point. With an empty list m_custom is not created, and resizeEvent checks for
    // that.
    if (!m_state->custom.isEmpty()) {
        m_custom = new CustomFieldFormView(m_state->custom, {});
        details->addWidget(m_custom);
    }
    // Starts again from the defaults, otherwise the address would inherit the read-only flag and
    // the dialling keyboard from the phone.
    opt = {};
    opt.minLine = 1;
    opt.maxLine = 5;
    opt.validatorFun = [this](const QString &t) { return m_state->addressError(t); };
    m_address = m_bound.field(tr_("txt_address"), opt, &m_state->address);
    details->addWidget(m_address);
    m_change = new QPushButton(tr_("txt_change"));
    m_change->setObjectName(QStringLiteral("loyaltyChangeAddress"));
    m_change->setFont(ColorHelper::font(16, true));
    m_change->setCursor(Qt::PointingHandCursor);
    m_change->setMinimumHeight(48);
    m_change->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:1px solid %1;"
                                           "border-radius:6px;padding:0 14px;}")
                                .arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    connect(m_change, &QPushButton::clicked, this, [this] { m_state->changeAddress(); });
    auto *changeRow = new QHBoxLayout;
    changeRow->addStretch(1);
    changeRow->addWidget(m_change);
    details->addLayout(changeRow);

    // Caption and figure share one box so that refresh can hide them together.
    m_pointsBox = new QWidget;
    auto *points = new QVBoxLayout(m_pointsBox);
    points->setContentsMargins(0, 4, 0, 4);
    points->setSpacing(2);
    points->addWidget(loyaltyLabel(tr_("txt_current_point"), 16, false));
    m_points = loyaltyLabel(QString(), 28, true);
    m_points->setObjectName(QStringLiteral("loyaltyPoints"));
    points->addWidget(m_points);
    details->addWidget(m_pointsBox);

    // The redeem button names the points on one side and what is left to pay on the other.
    auto *redeemContent = new QWidget;
    auto *redeemRow = new QHBoxLayout(redeemContent);
    redeemRow->setContentsMargins(0, 0, 0, 0);
    redeemRow->setSpacing(16);
    m_redeemLeft = new QLabel;
    m_redeemRight = new QLabel;
    for (QLabel *part : {m_redeemLeft, m_redeemRight}) {
        part->setFont(ColorHelper::font(16, true));
        part->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    }
    redeemRow->addWidget(m_redeemLeft);
    redeemRow->addStretch(1);
    redeemRow->addWidget(m_redeemRight);
    // The text is empty because redeemContent supplies the two labels that refresh fills. The form
    // must pass its validators first; redeem() may still return nothing, and then finishWith
    // leaves the dialog open.
    m_redeem = new VelkoButton(
        QString(),
        [this] {
            if (m_form->submit(this))
                finishWith(m_state->redeem());
        },
        0, redeemContent, false, true);
    m_redeem->setObjectName(QStringLiteral("loyaltyRedeem"));
    details->addWidget(m_redeem);
    // Exactly one of m_pay and m_continue is created, so code that touches either must test it, as
    // refresh does for m_pay.
    if (!in.isContinue) {
        m_pay = new VelkoButton(
            QString(),
            [this] {
                if (m_form->submit(this))
                    finishWith(m_state->pay());
            },
            0, nullptr, false, true);
        m_pay->setObjectName(QStringLiteral("loyaltyPay"));
        details->addWidget(m_pay);
    } else {
        // Order entry takes the customer on without the payment's checks.
        m_continue = new VelkoButton(
            tr_("btn_continue"), [this] { finishWith(m_state->continueWith()); }, 0, nullptr, false, true);
        m_continue->setObjectName(QStringLiteral("loyaltyContinue"));
        details->addWidget(m_continue);
    }
    body->addWidget(m_details);
    body->addStretch(1);

    m_scroll = new FitScrollArea;
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(m_form);
    l->addWidget(m_scroll, 1);

    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(16, 8, 16, 16);
    foot->setSpacing(12);
    // Closing sends an explicit false, which answer turns into a flag; a dialog dismissed without
    // a value gives an empty answer instead.
    m_close = new VelkoButtonRed(tr_("txt_close"), [this] { finishWith(false); });
    m_close->setObjectName(QStringLiteral("loyaltyClose"));
    m_close->setMinimumHeight(52);
    foot->addWidget(m_close, 1);
    if (m_state->showSkip()) {
        // The text "skip" matches none of the typed cases in answer and so reaches the caller as
        // text.
        m_skip = new VelkoButtonRed(tr_("btn_skip").toUpper(), [this] { finishWith(QStringLiteral("skip")); });
        m_skip->setObjectName(QStringLiteral("loyaltySkip"));
        m_skip->setMinimumHeight(52);
        foot->addWidget(m_skip, 1);
    }
    l->addLayout(foot);

    // Connected after the widgets are built, because refresh uses most of them without a null
    // check.
    connect(m_state, &CustLoyaltyDialogState::changed, this, &CustLoyaltyDialog::refresh);
    if (m_provider)
        connect(m_provider.data(), &PlaceOrderProvider::changed, this, &CustLoyaltyDialog::refresh);
    // Runs after the connection, so changes it signals reach the view. The refresh that follows
    // draws the first state even if nothing was signalled.
    m_state->prefill();
    refresh();
}

// Without a provider the amount is shown with no currency in front.
QString CustLoyaltyDialog::money(const QString &amount) const
{
    return (m_provider ? m_provider->currency() : QString()) + PrintFormat::setFormat(amount);
}

// Rewrites the whole view from the state and keeps nothing of its own, so it can run at any time
// after construction. A new widget that depends on the state needs its line here, or it keeps
// showing old data.
void CustLoyaltyDialog::refresh()
{
    const CustLoyaltyDialogState &s = *m_state;
    m_bound.show(BoundTexts::Show::All);
    if (m_searchCtrl)
        m_searchCtrl->setText(s.searchText);
    m_birthCtrl->setText(s.birthDateText());
    // The details, with the redeem and pay or continue buttons inside them, stay hidden until a
    // customer is chosen.
    m_details->setVisible(s.chosen.has_value());
    m_change->setVisible(s.offersAddressChange());
    m_pointsBox->setVisible(s.showPoints());
    m_points->setText(s.pointsText());
    m_redeem->setVisible(s.showRedeem());
    // The left label names the points to spend and the right one what remains to pay after them,
    // while the pay button below shows the full amount.
    m_redeemLeft->setText(tr_("txt_redeem") + u' ' + s.redeemPoints + u' ' + tr_("txt_points"));
    m_redeemRight->setText(tr_("btn_pay") + u' ' + money(s.amountLeft));
    if (m_pay)
        m_pay->setText(tr_("btn_pay") + u' ' + money(s.inputs().amount));
    // The dialog grows with what it shows rather than scrolling it out of sight.
    m_scroll->updateGeometry();
}

// Orientation comes from the enclosing window's size and not the dialog's own, whose shape follows
// its content.
void CustLoyaltyDialog::resizeEvent(QResizeEvent *e)
{
    if (m_custom && window())
        m_custom->setPortrait(!DimenHelper::isLandscape(QSizeF(window()->size())));
    QWidget::resizeEvent(e);
}

// Enter, Return and Space on the birth date open the picker. Returning true stops the key there,
// so the editor does not handle it as well; other keys and events go on as usual.
bool CustLoyaltyDialog::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_birth->editor() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            m_state->selectDate();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// No value means the action did not complete, and the dialog stays open for another try.
void CustLoyaltyDialog::finishWith(const std::optional<QVariant> &value)
{
    if (value)
        VelkoDialog::finish(this, *value);
}

// The dialog is created with context as its parent, and the coroutine resumes with the value given
// to finishWith, or with nothing when it was dismissed.
QCoro::Task<std::optional<QVariant>> CustLoyaltyDialog::open(
    QWidget *context, CustLoyaltyDialogState::Inputs inputs, const PlaceOrderProvider *provider)
{
    co_return co_await velkoAlert::openAlertDialog(
        context, new CustLoyaltyDialog(std::move(inputs), provider, context));
}

// The tests go by the stored type, so a button's value must keep its exact type: a bool becomes
// the flag, a CustomerPojo the customer, a map the map. Whatever is left is read as text, so a new
// kind of result needs its own case before the last line.
CheckoutAnswer CustLoyaltyDialog::answer(const std::optional<QVariant> &value)
{
    if (!value)
        return CheckoutAnswer {};
    if (value->typeId() == QMetaType::Bool)
        return CheckoutAnswer {.flag = value->toBool()};
    if (value->metaType() == QMetaType::fromType<CustomerPojo>())
        return CheckoutAnswer {.customer = value->value<CustomerPojo>()};
    if (value->typeId() == QMetaType::QVariantMap) {
        CheckoutAnswer a = CheckoutAnswer::ofMap(value->toMap());
        // A customer inside the map is also copied to the answer's customer, so callers find it in
        // the same place as when it was returned alone. An entry of another type, or none, leaves
        // that field as ofMap set it.
        const QVariant cust = a.map->value(QStringLiteral("cust"));
        if (cust.metaType() == QMetaType::fromType<CustomerPojo>())
            a.customer = cust.value<CustomerPojo>();
        return a;
    }
    return CheckoutAnswer::ofText(value->toString());
}
