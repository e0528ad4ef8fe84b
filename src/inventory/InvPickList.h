#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QWidget;

// The titled pick-list of the inventory screens (PickListDialog under a velkoAP1 bar): one row per
// element of the list the service sent, in its order, showing the element's `shownKey` as text; a
// tap gives back that element itself, unchanged. An empty list shows the title bar alone; the
// close button or a tap outside gives nothing.
namespace InvPickList {
QCoro::Task<std::optional<Json>> pick(QWidget *context, QString title, Json list, const char *shownKey);
}
