/*
 * Builds the widgets of a dialog that finds a loyalty member by phone, signs up a new one, and
 * redeems points confirmed with an OTP. The steps themselves belong to the state object: text
 * handlers copy what is typed into it, and buttons and the Enter key call its methods. The state
 * answers with signals, where changed leads to redraw, which copies the state back into the
 * widgets, and closeWith ends the dialog with a value. A caller awaits open for that value and can
 * pass it to answer to get a CheckoutAnswer.
 */
#include "checkout/loyalty/BingageLoyaltyDialog.h"

#include "checkout/loyalty/LoyaltyDialogParts.h"
#include "core/AppLocalizations.h"
#include "customers/VelkoAutoComplete.h"
#include "lineedit/LineEditParts.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Returns the column widget and hands its layout back through the pointer, so the caller can fill
// the layout and show or hide the column as one piece. The widget has no parent until the caller
// adds it to another layout, which then takes it over.
QWidget *bingageColumn(QVBoxLayout **layout)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    // Columns are nested, the redeem and OTP forms inside the member column, so default margins
    // would add up and indent the inner fields.
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    *layout = l;
    return w;
}

// Starts with no text, because redraw fills these labels from the state. Wrapping lets a long name
// or amount run onto a second line instead of widening the dialog.
QLabel *bingageLine(int size = 16, bool bold = false)
{
    QLabel *label = LineEditParts::label(QString(), size, bold);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The order of steps matters here: the state is made first because the widgets take values and
// callbacks from it, and the signals are connected before the closing redraw.
BingageLoyaltyDialog::BingageLoyaltyDialog(BingageLoyaltyDialogState::Inputs inputs, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(new BingageLoyaltyDialogState(std::move(inputs), this, this))
    , m_phoneText(new VelkoTextController(QString(), this))
    , m_redeemText(new VelkoTextController(QString(), this))
    , m_otpText(new VelkoTextController(QString(), this))
    , m_nameText(new VelkoTextController(QString(), this))
    , m_signUpPhoneText(new VelkoTextController(QString(), this))
{
    LoyaltyDialogParts::setUp(this, QStringLiteral("bingageDialog"), context, m_state->dropFocus);
    // The local customers first: the phone field suggests from them.
    m_state->initState();

    const LoyaltyDialogParts::Frame frame = LoyaltyDialogParts::frame(this, tr_("bingage_loyalty"));
    m_scroll = frame.scroll;
    m_body = frame.content;
    QVBoxLayout *body = frame.body;

    LoyaltyDialogParts::keepText(m_phoneText, this, m_state->phoneText);
    m_search = new VelkoAutoComplete(
        m_state->localCustomers, m_phoneText, [this] { m_state->searchClick(); }, {}, QString(),
        tr_("search_by_contact_number"));
    body->addWidget(m_search);

    QVBoxLayout *signUp = nullptr;
    m_signUp = bingageColumn(&signUp);
    VelkoTextField::Options name;
    name.ctrl = m_nameText;
    name.validatorFun = &BingageLoyaltyDialogState::nameError;
    m_name = new VelkoTextField(tr_("txt_name"), name);
    signUp->addWidget(m_name);
    VelkoTextField::Options phone;
    phone.ctrl = m_signUpPhoneText;
    phone.textInputType = Qt::ImhDialableCharactersOnly;
    phone.validatorFun = &BingageLoyaltyDialogState::phoneError;
    m_phone = new VelkoTextField(tr_("txt_phone"), phone);
    signUp->addWidget(m_phone);
    m_save = new VelkoButton(tr_("btn_save"), [this] { saveSignUp(); });
    signUp->addWidget(m_save);
    // Both sign-up fields are mirrored into the state on each change, since save() takes no
    // arguments.
    connect(m_nameText, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state->signUpName = t; });
    connect(m_signUpPhoneText, &VelkoTextController::textChanged, this,
        [this](const QString &t) { m_state->signUpPhone = t; });
    body->addWidget(m_signUp);

    QVBoxLayout *member = nullptr;
    m_member = bingageColumn(&member);
    member->addWidget(LineEditParts::label(tr_("customer_details"), 18, true));
    m_memberName = bingageLine(16, true);
    member->addWidget(m_memberName);
    m_memberPhone = bingageLine();
    member->addWidget(m_memberPhone);
    m_payable = bingageLine();
    member->addWidget(m_payable);
    m_balance = bingageLine(16, true);
    m_balance->setObjectName(QStringLiteral("bingageBalance"));
    member->addWidget(m_balance);

    QVBoxLayout *redeemCol = nullptr;
    m_redeemForm = bingageColumn(&redeemCol);
    VelkoTextField::Options redeem = LoyaltyDialogParts::redeemOptions(m_redeemText, m_state->redeemError);
    redeem.txtAlign = Qt::AlignCenter;
    m_redeemField = new VelkoTextField(tr_("redeem_point"), redeem);
    // A shown redeem error goes away at the first edit after it: the text is stored, the error
    // cleared and the field validated again so that the message is redrawn. Further keystrokes
    // find the error empty and skip the extra validation.
    connect(m_redeemText, &VelkoTextController::textChanged, this, [this](const QString &t) {
        m_state->redeemText = t;
        if (!m_state->redeemError.isEmpty()) {
            m_state->redeemError.clear();
            m_redeemField->validate();
        }
    });
    connect(m_redeemField->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_state->redeem(); });
    redeemCol->addWidget(m_redeemField);
    m_redeem = new VelkoButton(tr_("txt_redeem"), [this] { m_state->redeem(); });
    redeemCol->addWidget(m_redeem);
    member->addWidget(m_redeemForm);

    QVBoxLayout *otpCol = nullptr;
    m_otpForm = bingageColumn(&otpCol);
    VelkoTextField::Options otp;
    otp.ctrl = m_otpText;
    otp.hintTxt = tr_("txt_otp");
    otp.textInputType = Qt::ImhDigitsOnly;
    otp.inputFormatter = new DigitsOnlyValidator;
    otp.txtAlign = Qt::AlignCenter;
    otp.validatorFun = &BingageLoyaltyDialogState::otpError;
    m_otpField = new VelkoTextField(tr_("txt_otp"), otp);
    connect(m_otpText, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state->otpText = t; });
    connect(m_otpField->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); });
    otpCol->addWidget(m_otpField);
    m_submit = new VelkoButton(tr_("btn_submit"), [this] { submit(); });
    otpCol->addWidget(m_submit);
    m_resend = new QPushButton(tr_("resend_otp"));
    m_resend->setObjectName(QStringLiteral("bingageResend"));
    m_resend->setFont(ColorHelper::font(16, true));
    m_resend->setCursor(Qt::PointingHandCursor);
    m_resend->setMinimumHeight(48);
    m_resend->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;}")
                                .arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    connect(m_resend, &QPushButton::clicked, this, [this] { m_state->resendOtp(); });
    otpCol->addWidget(m_resend);
    member->addWidget(m_otpForm);
    body->addWidget(m_member);

    m_skip = LoyaltyDialogParts::addSkip(frame, [this] { m_state->skip(); });

    connect(m_state, &BingageLoyaltyDialogState::changed, this, &BingageLoyaltyDialog::redraw);
    // A phone number chosen by the state is put into the search field through its controller, the
    // same one the user types into.
    connect(
        m_state, &BingageLoyaltyDialogState::phoneFilled, this, [this](const QString &t) { m_phoneText->setText(t); });
    connect(m_state, &BingageLoyaltyDialogState::closeWith, this,
        [this](const QVariant &v) { VelkoDialog::finish(this, v); });
    // Whatever initState changed came before the connection to changed, so the first picture has
    // to be drawn by hand.
    redraw();
    m_search->search()->lineEdit()->setFocus();
}

// The context is both the screen the dialog opens over and the dialog's parent. The inputs are
// taken by value and moved on into the state, so the caller need not keep them.
QCoro::Task<std::optional<QVariant>> BingageLoyaltyDialog::open(
    QWidget *context, BingageLoyaltyDialogState::Inputs inputs)
{
    co_return co_await velkoAlert::openAlertDialog(context, new BingageLoyaltyDialog(std::move(inputs), context));
}

CheckoutAnswer BingageLoyaltyDialog::answer(const std::optional<QVariant> &value)
{
    return LoyaltyDialogParts::mapOrText(value);
}

// This is a plain function that passes on the task of verifyOtp, not a coroutine of its own. The
// Enter key and the submit button both come through here, so they behave alike.
QCoro::Task<void> BingageLoyaltyDialog::submit()
{
    return LoyaltyDialogParts::verifyOtp(m_otpField, m_state);
}

QCoro::Task<void> BingageLoyaltyDialog::saveSignUp()
{
    // Both results are taken before either is tested. Joined as validate() && validate(), a bad
    // name would stop the phone check, and the user would see only one of two errors.
    const bool nameOk = m_name->validate();
    const bool phoneOk = m_phone->validate();
    if (!nameOk || !phoneOk)
        co_return;
    m_state->save();
}

// Safe to run at any time after the constructor has built the widgets, as it takes every value
// afresh from the state and keeps nothing from the previous run.
void BingageLoyaltyDialog::redraw()
{
    const BingageLoyaltyDialogState &s = *m_state;
    m_signUp->setVisible(s.showSignUp());
    m_member->setVisible(s.showMember());
    m_memberName->setText(s.memberName());
    m_memberPhone->setText(s.memberPhone());
    m_payable->setText(s.payableLine());
    m_balance->setVisible(s.hasBalance());
    m_balance->setText(s.balanceLine());
    const QColor balanceColour = s.balanceShort() ? ColorHelper::color(ColorHelper::REDCLR) : ColorHelper::theme().text;
    m_balance->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(balanceColour.name()));
    // The same flag is also exposed as a dynamic property; the colour does not depend on it, as
    // the style sheet above has the colour written in.
    m_balance->setProperty("short", s.balanceShort());
    m_redeemForm->setVisible(s.showRedeemForm());
    // Validating on each redraw brings the field's message in line with an error the state has set
    // or cleared since the last one.
    m_redeemField->validate();
    m_otpForm->setVisible(s.showOtpForm());
    LoyaltyDialogParts::afterRedraw(m_scroll, m_otpField, s.showOtpForm());
}
