#pragma once

#include "catalog/DishOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <functional>

class QLabel;

// The card of one offer line (a free line, a Reelo line or the coupon line) below the cart lines:
// picture, name, options, price, a quantity without buttons and the saving in red. Quantity and
// price cannot be changed here; a tap runs the tap action.
class CartOfferItem : public QFrame
{
    Q_OBJECT
public:
    struct Look {
        QString currency; // ends in a blank
        bool showImage = false;
        bool showPriceWt = false;
    };
    CartOfferItem(const DishOrderPojo &line, std::function<void()> tap, Look look, QWidget *parent = nullptr);

    // Installs the offer cards into the order screen and the free-dish choice into the engine.
    static void install();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_tap;
    QLabel *m_picture = nullptr;
};
