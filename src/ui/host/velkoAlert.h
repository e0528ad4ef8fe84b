#pragma once

#include <QCoro/QCoroTask>
#include <QVariant>
#include <optional>

class QWidget;

// Openers that put a screen part into a modal dialog or a bottom sheet and complete with the value
// the part closes it with (VelkoDialog::finish), or with none when it was dismissed.
namespace velkoAlert {

// A transparent page over the context's window with the part centred in a card and a snackbar host of
// its own; a tap on the barrier dismisses it only while isClose is on.
QCoro::Task<std::optional<QVariant>> openAlertDialog(QWidget *context, QWidget *part, bool isClose = true);
// A plain dialog with 15-unit side insets, dismissible from outside (the receipt preview).
QCoro::Task<std::optional<QVariant>> openDialog(QWidget *context, QWidget *part);
// A modal bottom sheet in the page background colour.
QCoro::Task<std::optional<QVariant>> openBottomSheetDialog(QWidget *context, QWidget *part);

// The text a dialog closed with, or none (dismissed, or closed with something else).
std::optional<QString> asText(const std::optional<QVariant> &value);

} // namespace velkoAlert
