#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <optional>

class QWidget;

// The supplier picker over the reply of get_supplier_list: rows show `supplier_name`; the tapped
// supplier's map comes back (the caller shows `supplier_name` and sends `supplier_id`).
namespace SupplierDialog {
QCoro::Task<std::optional<Json>> open(QWidget *context, Json suppliers);
}
