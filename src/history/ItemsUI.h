#pragma once

#include "catalog/DishOrderPojo.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class PlaceOrderProvider;
class QVBoxLayout;

// The read-only lines of a cart or table order, one block per line, in list order. It takes the
// height of all its blocks; the host scrolls it. It rebuilds when the order screen's cached
// settings change.
class ItemsUI : public QWidget
{
    Q_OBJECT
public:
    // `status` "4" marks the whole order cancelled; hosts without an order pass "". `provider`
    // (may be null) gives the price-without-tax switch and the currency; not owned.
    ItemsUI(QList<DishOrderPojo> lines, QString status, const PlaceOrderProvider *provider, QWidget *parent = nullptr);

private:
    void build();

    QList<DishOrderPojo> m_lines;
    QString m_status;
    QPointer<const PlaceOrderProvider> m_provider;
    QVBoxLayout *m_column;
};
