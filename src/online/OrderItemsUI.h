#pragma once

#include "orders/OrderDetailPojo.h"

#include <QList>
#include <QString>
#include <QWidget>

class PlaceOrderProvider;

// The read-only lines of an order read back from the service or from the terminal's order store,
// one block per line, in list order, the first row of each in bold. It takes the height of all
// its blocks; the host scrolls it and builds it anew to show changed settings.
class OrderItemsUI : public QWidget
{
    Q_OBJECT
public:
    // `status` "4" marks the whole order cancelled. `provider` (may be null) gives the
    // price-without-tax switch and the currency, read once here; not owned.
    OrderItemsUI(const QList<OrderDetailPojo> &lines, const QString &status, const PlaceOrderProvider *provider,
        QWidget *parent = nullptr);
};
