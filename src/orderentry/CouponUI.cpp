/*
 * Shows the coupon part of the order screen as two rows, built once, of which one is visible at a
 * time. A click on the apply button validates the field and starts CouponCode::apply(), while the
 * close button calls CouponCode::remove(). Neither click handler touches the rows itself: both
 * work on the screen's state, and rebuild() follows that state through its changed signal.
 * install() registers the factory through which the order screen gets the box.
 */
#include "orderentry/CouponUI.h"

#include "core/AppLocalizations.h"
#include "orderentry/CouponCode.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/PlaceOrderState.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/velkoStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Touch size for the controls a cashier hits at the counter.
constexpr int couponTouchHeight = 44;
} // namespace

CouponUI::CouponUI(PlaceOrder &screen)
    : m_screen(&screen)
    , m_couponCtrl(new VelkoTextController(QString(), this))
{
    setObjectName(QStringLiteral("couponBox"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 4, 0, 0);
    l->setSpacing(0);

    m_couponFormKey = new VelkoForm;
    auto *row = new QHBoxLayout(m_couponFormKey);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    VelkoTextField::Options o;
    o.ctrl = m_couponCtrl;
    o.hintTxt = tr_("enter_coupon");
    o.textInputType = Qt::ImhPreferUppercase;
    // validate() in applyClick() depends on this check to stop an empty code before a request is
    // made.
    o.validatorFun = &CouponCode::checkCode;
    m_field = new VelkoTextField(tr_("enter_coupon"), o);
    m_field->setObjectName(QStringLiteral("couponField"));
    m_apply = new QPushButton(tr_("apply"));
    m_apply->setObjectName(QStringLiteral("couponApply"));
    m_apply->setFont(ColorHelper::font(16, true));
    m_apply->setCursor(Qt::PointingHandCursor);
    connect(m_apply, &QPushButton::clicked, this, &CouponUI::applyClick);
    // The button stands level with the field's box: below its label, as tall as the box.
    auto *applyColumn = new QVBoxLayout;
    // Climbs from the line edit to the ancestor that sits directly in the frame, which is the box
    // whose height the button has to match. The climb ends at the top widget if the frame is never
    // met.
    const QWidget *fieldBox = m_field->lineEdit();
    while (fieldBox->parentWidget() && fieldBox->parentWidget() != m_field->frame())
        fieldBox = fieldBox->parentWidget();
    const QLabel *fieldLabel = m_field->frame()->labelWidget();
    applyColumn->setContentsMargins(0, fieldLabel ? fieldLabel->sizeHint().height() + 4 : 0, 0, 0);
    // The tallest of the three wins: a box of 48 pixels gives 48, set below as 46 plus two border
    // pixels, while a box of 40 still gives the touch size of 44.
    const int height = std::max({couponTouchHeight, fieldBox->minimumHeight(), fieldBox->sizeHint().height()});
    // The style sheet's own height wins over a fixed one; its border takes a pixel on each side.
    m_apply->setStyleSheet(velkoStyle::buttonBoxBorder()
        + QStringLiteral("QPushButton{color:white;padding:0 18px;min-height:%1px;max-height:%1px;}").arg(height - 2));
    applyColumn->addWidget(m_apply);
    applyColumn->addStretch(1);
    row->addWidget(m_field, 1);
    row->addLayout(applyColumn);
    l->addWidget(m_couponFormKey);

    m_couponLine = new QWidget;
    auto *line = new QHBoxLayout(m_couponLine);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("couponClose"));
    m_close->setIcon(VelkoIcons::icon(VelkoIcons::Close, QColor::fromRgba(ColorHelper::k_red), 24));
    m_close->setIconSize(QSize(24, 24));
    m_close->setMinimumSize(couponTouchHeight, couponTouchHeight);
    m_close->setAutoRaise(true);
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_screen)
            CouponCode::remove(m_screen->state());
    });
    m_name = new QLabel;
    // The name comes from the service's offer, so it is shown as it stands and markup in it is not
    // interpreted.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setObjectName(QStringLiteral("couponName"));
    m_name->setFont(ColorHelper::font(16, true));
    m_name->setWordWrap(true);
    line->addWidget(m_close);
    line->addWidget(m_name, 1);
    l->addWidget(m_couponLine);

    // The signal reports later changes only, so the direct call afterwards sets the rows for the
    // state the screen already has.
    connect(&screen.state(), &PlaceOrderState::changed, this, &CouponUI::rebuild);
    rebuild();
}

// The factory returns a box without a parent; the layout that takes it in gives it one.
void CouponUI::install()
{
    PlaceOrder::parts().couponBox = [](PlaceOrder &screen) -> QWidget * { return new CouponUI(screen); };
}

void CouponUI::rebuild()
{
    if (!m_screen)
        return;
    const std::optional<DishOrderPojo> &coupon = m_screen->state().couponItem;
    m_couponFormKey->setVisible(!coupon);
    m_couponLine->setVisible(coupon.has_value());
    m_name->setText(coupon ? CouponCode::name(*coupon) : QString());
}

void CouponUI::applyClick()
{
    if (!m_screen || !m_couponFormKey->validate())
        return;
    // The request can outlast this box, so the callback holds a guarded pointer instead of a bare
    // `this`.
    QPointer<QWidget> self(this);
    std::function<void()> dropFocus = [self] {
        if (self && self->focusWidget())
            self->focusWidget()->clearFocus();
    };
    // The task is not awaited here. The code is handed over by value, so typing on during the
    // request does not alter it.
    CouponCode::apply(&m_screen->state(), m_couponCtrl->text(), this, std::move(dropFocus));
}
