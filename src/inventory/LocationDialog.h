#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <optional>

class QWidget;

// The location picker over the reply of get_warehouse_outlet_list: rows show `name`; the tapped
// location's map comes back (the caller shows `name` and sends `id`).
namespace LocationDialog {
QCoro::Task<std::optional<Json>> open(QWidget *context, Json locations);
}
