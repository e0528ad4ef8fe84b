#pragma once

#include "orders/DishOrderPojo.h"

#include <QHash>
#include <QString>

class PlaceOrderProvider;

// What the row of a line already sent with a running table order shows and offers, decided
// without any widget.
class DineinCartItemState
{
public:
    // What the cart list knows of the order screen when it builds the row.
    struct Order {
        QString action; // the order screen's kind of order
        int receiptCnt = 0; // bills printed for the running table order
        bool dineinView = false; // the tables are held on the service
    };

    // The stock texts read while the cart is shown, by dish id; the cart list keeps one and drops
    // it when the cart goes.
    class StockCache
    {
    public:
        QString textFor(const DishOrderPojo &line);
        void clear() { m_texts.clear(); }

    private:
        QHash<QString, QString> m_texts;
    };

    // Reads the provider's values; nothing from the database until getStock().
    DineinCartItemState(DishOrderPojo line, Order order, const PlaceOrderProvider &provider);

    // Reads the bill-change setting and the dish's stock; from the cache when one is given.
    void getStock(StockCache *cache = nullptr);

    const DishOrderPojo &line() const { return m_line; }
    QString priceText() const;
    QString nameText() const;
    QString savingText() const;
    QString stockText() const { return m_stock; }
    // The picture's address; "" when none is shown.
    QString picture() const;
    QString currency() const { return m_currency; }
    QString qtyText() const { return m_line.qty.value_or(QString()); }
    QString status() const { return m_line.status.value_or(QString()); }

    bool editable() const;
    bool showCancel() const;
    bool showQtyControls() const;
    bool showStatus() const { return !m_order.dineinView; }
    // Minus on a line of one unit asks for its cancellation rather than dropping it.
    bool minusCancels() const;

    static bool isBogo(const DishOrderPojo &line);

private:
    DishOrderPojo m_line;
    Order m_order;
    QString m_currency;
    QString m_showPriceWt;
    bool m_cartItemImg = false;
    bool m_editDineinQty = false;
    // Counted on until read, so the row offers its controls while it waits.
    bool m_printUpdate = true;
    QString m_stock;
};
