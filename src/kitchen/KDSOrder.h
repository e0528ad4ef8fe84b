#pragma once

#include "kitchen/KDSLocalOrder.h"
#include "kitchen/KitchenOrderPojo.h"

#include <QList>
#include <functional>

// The cloud kitchen's card grid: the server terminal's board (age colour, token filter, masonry
// grid) over the service's orders, with their own label and line texts. Without `allServClick`
// the cards have no order button, without `servClick` the lines none.
class KDSOrder : public KDSLocalOrder
{
    Q_OBJECT
public:
    using ServClick = std::function<void(const OrderDetailPojo &line, const KitchenOrderPojo &order)>;
    using AllServClick = std::function<void(const KitchenOrderPojo &order)>;

    explicit KDSOrder(QWidget *parent = nullptr);

    void setOrders(const QList<KitchenOrderPojo> &orders, const QString &searchTxt = {},
        AllServClick allServClick = {}, ServClick servClick = {});

protected:
    KDSCard::Card cardOf(const Json &order) const override;
    bool passes(const Json &order, const QString &searchTxt) const override;

private:
    const KitchenOrderPojo *orderAt(const Json &order) const;

    QList<KitchenOrderPojo> m_orders;
    bool m_actions = false;
};
