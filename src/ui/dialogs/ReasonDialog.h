#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The picker of a cancellation reason, titled "select_reason": one row per reason text, in list
// order. The tapped text, or none when dismissed (a tap outside).
namespace ReasonDialog {
QCoro::Task<std::optional<QString>> open(QWidget *context, QStringList reasons);
}
