#pragma once

#include "kitchen/KDSCard.h"
#include "kitchen/KitchenOrderPojo.h"

#include <QDateTime>
#include <QString>

// What a card of the cloud kitchen shows of one of the service's orders: the age colour and the
// time as the server terminal's cards word them, its own label and line texts. Plain functions,
// so the cards are tested without a window.
namespace KDSOrderCard {

// The token contains the typed text (case-sensitive) and the order has lines left.
bool shown(const KitchenOrderPojo &order, const QString &searchTxt);
QString placeText(const KitchenOrderPojo &order);
// quantity " x " dish name, the weight and unit after a tab when both are given.
QString lineTitle(const OrderDetailPojo &line);
// The chosen modifiers, one "quantity X name" a line, else `pref`; none unless the flag is "true".
QString modifierText(const OrderDetailPojo &line);
// withActions: each line gets "btn_served" and the order "btn_all_served".
KDSCard::Card card(const KitchenOrderPojo &order, const QDateTime &now, bool withActions);

} // namespace KDSOrderCard
