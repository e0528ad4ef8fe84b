#pragma once

#include "catalog/RestaurantPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

class QWidget;

// The target outlet picker of the transfer screens ("select_outlet"): one row per outlet, its
// name; the tapped outlet comes back.
namespace OutletsDialog {
QCoro::Task<std::optional<RestaurantPojo>> pick(QWidget *context, QList<RestaurantPojo> outlets);
}
