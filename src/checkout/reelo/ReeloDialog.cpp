/*
 * Builds the Reelo dialog as a stack of blocks and shows those that fit the current step: phone
 * search, tabs, offers or points, then the OTP form. Buttons and fields pass their input to the
 * state object, which does the requests and reports back through its changed signal. redraw then
 * sets each block's visibility and text from the state, rebuilding the coupon chips while offers
 * are shown. The widgets therefore hold no decisions of their own, and a new block needs a line in
 * both the constructor and redraw.
 */
#include "checkout/reelo/ReeloDialog.h"

#include "checkout/loyalty/LoyaltyDialogParts.h"
#include "core/AppLocalizations.h"
#include "lineedit/LineEditParts.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Thumb-sized, whatever the label.
constexpr int kReeloChipHeight = 56;

// Rewrites the whole style sheet on each call, so a button can be switched between both looks any
// number of times and takes its colours from the theme as it is at that moment. A selected button
// gets a 2px border and the selected font, others a 1px border. The "selected" property records
// the state on the widget; the style sheet here does not depend on it.
void reeloDecorate(QPushButton *b, bool selected)
{
    const VelkoTheme &theme = ColorHelper::theme();
    const QString fill = selected ? ColorHelper::color(ColorHelper::SELECTEDCLR).name() : theme.primary.name();
    const QString border = selected ? ColorHelper::color(ColorHelper::BASECLR).name()
                                    : ColorHelper::color(ColorHelper::DIVIDERCLR).name();
    const QString text = selected ? ColorHelper::color(ColorHelper::PRIMARYTEXT).name() : theme.text.name();
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:%2px solid %3;border-radius:6px;color:%4;"
                                    "padding:6px 14px;}")
                         .arg(fill, selected ? QStringLiteral("2") : QStringLiteral("1"), border, text));
    b->setFont(ColorHelper::font(16, selected));
    b->setProperty("selected", selected);
}

// Returns a button with no parent and no colours: the caller has to put it in a layout, which
// gives it a parent, and pass it to reeloDecorate.
QPushButton *reeloToggle(const QString &text)
{
    auto *b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(kReeloChipHeight);
    return b;
}

// Both widgets get stretch 1 and so share the width evenly. The row owns nothing until the caller
// installs it with setLayout or addLayout, which also gives the two widgets their parent.
QHBoxLayout *reeloPair(QWidget *first, QWidget *second)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    return row;
}

} // namespace

ReeloDialog::ReeloDialog(ReeloDialogState::Inputs inputs, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(new ReeloDialogState(std::move(inputs), this, this))
    , m_phoneText(new VelkoTextController(QString(), this))
    , m_redeemText(new VelkoTextController(QString(), this))
    , m_otpText(new VelkoTextController(QString(), this))
{
    LoyaltyDialogParts::setUp(this, QStringLiteral("reeloDialog"), context, m_state->dropFocus);

    const LoyaltyDialogParts::Frame frame = LoyaltyDialogParts::frame(this, tr_("reelo"));
    m_scroll = frame.scroll;
    QVBoxLayout *body = frame.body;

    LoyaltyDialogParts::keepText(m_phoneText, this, m_state->phoneText);
    m_search = LoyaltyDialogParts::phoneSearch(m_phoneText, [this] { m_state->searchCust(); });
    body->addWidget(m_search);

    m_tabs = new QWidget;
    m_pointsTab = reeloToggle(QStringLiteral("Current Point"));
    m_offersTab = reeloToggle(QStringLiteral("Offers"));
    // A tab does not restyle itself; setView announces the change and redraw decorates both tabs,
    // so they cannot both look selected.
    connect(m_pointsTab, &QPushButton::clicked, this, [this] { m_state->setView(ReeloDialogState::LOYALTY); });
    connect(m_offersTab, &QPushButton::clicked, this, [this] { m_state->setView(ReeloDialogState::COUPON); });
    m_tabs->setLayout(reeloPair(m_pointsTab, m_offersTab));
    body->addWidget(m_tabs);

    m_addWithReelo = new VelkoButton(tr_("add_with_reelo"), [this] { m_state->noOffer(); });
    body->addWidget(m_addWithReelo);

    m_offers = new QWidget;
    auto *offers = new QVBoxLayout(m_offers);
    offers->setContentsMargins(0, 0, 0, 0);
    offers->setSpacing(10);
    offers->addWidget(LineEditParts::label(tr_("avaliable_offer"), 18, true));
    m_chipBox = new QWidget;
    // Built on m_chipBox, where rebuildChips finds it again through layout().
    new ChipFlowLayout(m_chipBox, 8);
    offers->addWidget(m_chipBox);
    // Goes through redeemCoupon, which first checks that a coupon is chosen; the points button
    // further down calls verifyCoupon directly, as it needs no coupon.
    m_offersRedeemNow = new VelkoButton(tr_("redeem_now"), [this] { m_state->redeemCoupon(); });
    offers->addLayout(
        reeloPair(new VelkoGRAYButton(tr_("redeem_later"), [this] { m_state->noOffer(); }), m_offersRedeemNow));
    body->addWidget(m_offers);

    m_chosenBox = new QFrame;
    m_chosenBox->setObjectName(QStringLiteral("reeloChosen"));
    // The selector names the object because QLabel is itself a QFrame: a plain QFrame rule would
    // draw the border around the label inside as well.
    m_chosenBox->setStyleSheet(QStringLiteral("QFrame#reeloChosen{border:1px solid %1;border-radius:6px;}")
                                   .arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    auto *chosen = new QVBoxLayout(m_chosenBox);
    chosen->setContentsMargins(12, 10, 12, 10);
    m_chosenLine = LineEditParts::label(QString(), 16, true);
    m_chosenLine->setWordWrap(true);
    chosen->addWidget(m_chosenLine);
    body->addWidget(m_chosenBox);

    m_points = new QWidget;
    auto *points = new QVBoxLayout(m_points);
    points->setContentsMargins(0, 0, 0, 0);
    points->setSpacing(8);
    m_pointsLine = LineEditParts::label(QString(), 16);
    m_pointsLine->setWordWrap(true);
    points->addWidget(m_pointsLine);
    VelkoTextField::Options redeem = LoyaltyDialogParts::redeemOptions(m_redeemText, m_state->redeemError);
    // The state may lower the typed number to the maximum, and the field must then show what will
    // be redeemed. With a maximum of 120, typing 500 puts 120 in the field. Writing only when the
    // text differs keeps the cursor in place during normal typing and stops the callback from
    // feeding itself.
    redeem.onChange = [this](const QString &t) {
        const QString shown = m_state->setRedeemText(t);
        if (shown != t)
            m_redeemField->setText(shown);
    };
    // The callback above reaches this field through the member, which is still null when the
    // lambda is made; it has to be set before any text can change.
    m_redeemField = new VelkoTextField(tr_("redeem_point"), redeem);
    points->addWidget(m_redeemField);
    body->addWidget(m_points);

    m_notice = LineEditParts::label(QString(), 16);
    m_notice->setObjectName(QStringLiteral("reeloNotice"));
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
    body->addWidget(m_notice);

    m_otpForm = new QWidget;
    auto *otp = new QVBoxLayout(m_otpForm);
    otp->setContentsMargins(0, 0, 0, 0);
    otp->setSpacing(8);
    VelkoTextField::Options otpOpt;
    otpOpt.ctrl = m_otpText;
    otpOpt.hintTxt = tr_("enter_otp");
    // Only a hint to an on-screen keyboard; the digits validator on the next option is what
    // restricts typing on a physical one.
    otpOpt.textInputType = Qt::ImhDigitsOnly;
    otpOpt.inputFormatter = new DigitsOnlyValidator;
    // A returned text is the error to show and nullopt means valid. The state's verifyOTP makes
    // the same check, so a blank code is not sent.
    otpOpt.validatorFun = [](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty())
            return tr_("empty_value");
        return std::nullopt;
    };
    m_otpField = new VelkoTextField(tr_("enter_otp"), otpOpt);
    // Stored as typed; verifyOTP trims it when it builds the request.
    connect(m_otpText, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state->otpText = t; });
    connect(m_otpField->lineEdit(), &QLineEdit::returnPressed, this, [this] { verify(); });
    otp->addWidget(m_otpField);
    m_verify = new VelkoButton(tr_("verify_otp"), [this] { verify(); });
    otp->addWidget(m_verify);
    body->addWidget(m_otpForm);

    // Kept apart from m_points so that redraw can take these buttons away during the OTP step
    // while the points and the amount stay visible.
    m_pointsActions = new QWidget;
    m_pointsRedeemNow = new VelkoButton(tr_("redeem_now"), [this] { m_state->verifyCoupon(); });
    m_pointsActions->setLayout(
        reeloPair(new VelkoGRAYButton(tr_("redeem_later"), [this] { m_state->noOffer(); }), m_pointsRedeemNow));
    body->addWidget(m_pointsActions);

    m_skip = LoyaltyDialogParts::addSkip(frame, [this] { m_state->skip(); });

    // Must stay the last step: redraw is handed over here and uses nearly every widget made above
    // without a null check.
    LoyaltyDialogParts::start(this, m_state, m_phoneText, [this] { redraw(); }, m_search->lineEdit());
}

QCoro::Task<std::optional<QVariant>> ReeloDialog::open(QWidget *context, ReeloDialogState::Inputs inputs)
{
    co_return co_await velkoAlert::openAlertDialog(context, new ReeloDialog(std::move(inputs), context));
}

CheckoutAnswer ReeloDialog::answer(const std::optional<QVariant> &value)
{
    return LoyaltyDialogParts::mapOrText(value);
}

QCoro::Task<void> ReeloDialog::verify()
{
    // The click and return-key handlers drop the returned task. A QCoro task starts at once and
    // runs on without being awaited, so the request still completes.
    return LoyaltyDialogParts::verifyOtp(m_otpField, m_state);
}

void ReeloDialog::rebuildChips()
{
    // Old chips are hidden and taken out of the layout right away, because deleteLater leaves them
    // alive until control returns to the event loop and they would otherwise appear beside the new
    // ones.
    for (QPushButton *chip : std::as_const(m_chips)) {
        chip->hide();
        m_chipBox->layout()->removeWidget(chip);
        // The tapped chip may be the one asking for this redraw.
        chip->deleteLater();
    }
    m_chips.clear();
    const QList<Json> &coupons = m_state->couponList;
    for (int i = 0; i < coupons.size(); ++i) {
        QPushButton *chip = reeloToggle(ReeloDialogState::couponLabel(coupons.at(i)));
        // chosenCoupon is a copy, not a pointer into the list, so the match is made on the refId
        // that searchCust gave each coupon.
        const bool chosen = m_state->chosenCoupon && (*m_state->chosenCoupon)["refId"] == coupons.at(i)["refId"];
        reeloDecorate(chip, chosen);
        // The chip carries its position in couponList as it is now. Rebuilding the chips keeps
        // positions and list in step, and chooseCoupon checks the range as well.
        connect(chip, &QPushButton::clicked, this, [this, i] { m_state->chooseCoupon(i); });
        m_chipBox->layout()->addWidget(chip);
        m_chips.append(chip);
    }
}

void ReeloDialog::redraw()
{
    const ReeloDialogState &s = *m_state;
    m_tabs->setVisible(s.showTabs());
    reeloDecorate(m_pointsTab, s.view == ReeloDialogState::LOYALTY);
    reeloDecorate(m_offersTab, s.view == ReeloDialogState::COUPON);
    m_addWithReelo->setVisible(s.showAddWithReelo());
    m_offers->setVisible(s.showOffers());
    // Chips are rebuilt on each redraw with offers showing, since a changed choice alters the look
    // of up to two of them.
    if (s.showOffers())
        rebuildChips();
    m_chosenBox->setVisible(s.showChosenBox());
    QString chosen = s.chosenLabel();
    // appliesTo is filled once the OTP request for an item coupon is accepted, so the dish names
    // appear as a second line under the coupon from that step on.
    if (!s.appliesTo.isEmpty())
        chosen += QStringLiteral("\nApply on: ") + s.appliesTo;
    m_chosenLine->setText(chosen);
    m_points->setVisible(s.showPoints());
    m_pointsLine->setText(s.pointsText());
    // Locked once the OTP has been sent, because verifyOTP reads the amount again and it must
    // equal the one the code was requested for.
    m_redeemField->lineEdit()->setReadOnly(!s.redeemEditable);
    // Runs the field's check again, so that a redeemError the state has just set or cleared is
    // reflected without the user typing.
    m_redeemField->validate();
    // Tests for presence, not for a value above zero: a minimum of 0 still gives a notice when the
    // bill is not above it.
    m_notice->setVisible(s.minBillNotice.has_value());
    m_notice->setText(s.noticeText());
    m_otpForm->setVisible(s.showOtpForm());
    // The amount's own buttons give way to the verify button during the OTP step.
    m_pointsActions->setVisible(!s.showOtpForm() && s.showPoints());
    m_skip->setVisible(s.showSkip());
    LoyaltyDialogParts::afterRedraw(m_scroll, m_otpField, s.showOtpForm());
}
