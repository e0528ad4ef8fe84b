/*
 * Builds all blocks of an order once, in the constructor: the price settings are read a single
 * time, OrderLineText::server turns each line into its texts, and LineBlocks::fill gets the whole
 * list in one call.
 */
#include "online/OrderItemsUI.h"

#include "online/LineBlocks.h"
#include "online/OrderLineText.h"

#include <QVBoxLayout>

OrderItemsUI::OrderItemsUI(
    const QList<OrderDetailPojo> &lines, const QString &status, const PlaceOrderProvider *provider, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("orderItemsUI"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const OrderLineText::Prices prices = OrderLineText::Prices::of(provider);
    QList<OrderLineText> texts;
    for (const OrderDetailPojo &line : lines)
        texts << OrderLineText::server(line, status, prices);
    LineBlocks::fill(column, this, texts, {.boldFirstRow = true, .modifierSize = 18});
}
