#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

// How the item list and the item search open the item form: with a record to modify it, with
// none to add one. The dialog closes with true once the service took a change.
namespace ItemForm {
using Make = std::function<QWidget *(const std::optional<Json> &record, QWidget *context)>;
// The form's dialog part, taken over by the dialog that shows it.
QWidget *make(const std::optional<Json> &record, QWidget *context);
// Tests put their own form here; an empty one restores the terminal's.
void setMake(Make make);
// Shows the form over `context`; its result (none after a tap outside).
QCoro::Task<std::optional<QVariant>> open(QWidget *context, std::optional<Json> record);
} // namespace ItemForm
