/*
 * Shows the last quick-mode order as a strip on the order screen. The constructor builds the
 * labels once and fills them at its end; after that the screen state's signals drive the strip.
 * getData() reads the stored order into m_order and then calls rebuild(), while rebuild() on its
 * own only redraws from the copy in m_order. install() registers the factory, so it has to run
 * before a screen asks for this part.
 */
#include "orderentry/LastQuickModeUI.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/PlaceOrderState.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

LastQuickModeUI::LastQuickModeUI(PlaceOrder &screen)
    : m_screen(&screen)
{
    setObjectName(QStringLiteral("lastQuickMode"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_strip = new QWidget;
    m_strip->setObjectName(QStringLiteral("lastQuickStrip"));
    m_strip->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(m_strip);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(12);
    // Read across the counter: the amount and the token in large type.
    m_label = new QLabel;
    m_label->setFont(ColorHelper::font(16, false));
    m_amount = new QLabel;
    m_amount->setObjectName(QStringLiteral("lastQuickAmount"));
    m_amount->setFont(ColorHelper::font(22, true));
    m_amount->setAlignment(Qt::AlignCenter);
    m_token = new QLabel;
    m_token->setObjectName(QStringLiteral("lastQuickToken"));
    m_token->setFont(ColorHelper::font(22, true));
    m_token->setAlignment(Qt::AlignCenter);
    m_orderNo = new QLabel;
    m_orderNo->setObjectName(QStringLiteral("lastQuickOrderNo"));
    m_orderNo->setFont(ColorHelper::font(13, false));
    m_orderNo->setAlignment(Qt::AlignCenter);
    auto *numbers = new QVBoxLayout;
    numbers->setSpacing(0);
    numbers->addWidget(m_token);
    numbers->addWidget(m_orderNo);
    row->addWidget(m_label);
    row->addWidget(m_amount, 1);
    row->addLayout(numbers);
    outer->addWidget(m_strip);

    // cleared goes through getData() because the stored order may be a new one; changed leaves the
    // store alone and only refreshes what depends on the screen, such as the currency.
    connect(&screen.state(), &PlaceOrderState::cleared, this, &LastQuickModeUI::getData);
    connect(&screen.state(), &PlaceOrderState::changed, this, &LastQuickModeUI::rebuild);
    getData();
}

void LastQuickModeUI::install()
{
    // The widget is made without a parent, so whoever calls the factory has to take it over.
    PlaceOrder::parts().lastQuickMode = [](PlaceOrder &screen) -> QWidget * { return new LastQuickModeUI(screen); };
}

void LastQuickModeUI::getData()
{
    m_order = LastQuickOrder::read();
    rebuild();
}

void LastQuickModeUI::rebuild()
{
    m_strip->setVisible(m_order.shown());
    // m_screen is a QPointer and turns null once the screen is destroyed; the currency lookup
    // below needs it.
    if (!m_order.shown() || !m_screen)
        return;
    // A pale tint of the main colour, over light and dark pages alike.
    const QColor main = ColorHelper::color(ColorHelper::BASECLR);
    // The alpha of 40 out of 255 is about 16 percent.
    m_strip->setStyleSheet(QStringLiteral("#lastQuickStrip{background:rgba(%1,%2,%3,40);border:1px solid %4;"
                                          "border-radius:8px;}")
                               .arg(main.red())
                               .arg(main.green())
                               .arg(main.blue())
                               .arg(main.name()));
    m_label->setText(tr_("last_quick_order"));
    m_amount->setText(m_screen->state().provider().currency() + PrintFormat::setFormat(m_order.amount));
    m_token->setText(m_order.token);
    m_orderNo->setText(m_order.orderNo);
}
