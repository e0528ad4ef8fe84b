/*
 * Turns order lines into a column of text blocks. The constructor keeps the lines, status and
 * settings provider, and build() derives prices and texts from them afresh, so a settings change
 * needs nothing but another build().
 */
#include "history/ItemsUI.h"

#include "core/PlaceOrderProvider.h"
#include "online/LineBlocks.h"
#include "online/OrderLineText.h"

#include <QVBoxLayout>

ItemsUI::ItemsUI(QList<DishOrderPojo> lines, QString status, const PlaceOrderProvider *provider, QWidget *parent)
    : QWidget(parent)
    , m_lines(std::move(lines))
    , m_status(std::move(status))
    , m_provider(provider)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("itemsUI"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    // Without a provider there is no signal to follow, and the first build stands.
    if (provider)
        connect(provider, &PlaceOrderProvider::changed, this, [this] { build(); });
    build();
}

void ItemsUI::build()
{
    const OrderLineText::Prices prices = OrderLineText::Prices::of(m_provider);
    QList<OrderLineText> texts;
    for (const DishOrderPojo &line : std::as_const(m_lines))
        texts << OrderLineText::local(line, m_status, prices);
    LineBlocks::fill(m_column, this, texts, {});
}
