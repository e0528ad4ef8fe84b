#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>

// How a report screen hands its actions to the report list, which shows them in its own title
// bar while the report stands in its pane.
namespace ReportActions {

// An action of a report: it ends when the dialog or the print it starts is done.
using Action = std::function<QCoro::Task<void>()>;
// The screen, its e-mail action and its print action (empty for a report that does not print).
using RegisterFun = std::function<void(QObject *context, Action email, Action print)>;

} // namespace ReportActions
