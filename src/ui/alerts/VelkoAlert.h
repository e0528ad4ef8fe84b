#pragma once

#include "ui/host/SnackBar.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

// The snackbar text, the yes/no dialog that runs caller actions and the one-button message dialog.
class VelkoAlert
{
public:
    // The part of the dialog, so an action can close it (VelkoDialog::finish or VelkoDialog::pop).
    using Action = std::function<void(QWidget *dialogPart)>;

    // Builds a snackbar with only the text; callers hand it to a SnackbarHost.
    static SnackBar showToast(const QString &text);
    // Yes and no run the caller's actions and do not close the dialog themselves; a tap outside closes
    // it without running either. Completes with the value it was closed with.
    static QCoro::Task<std::optional<QVariant>> customAlertDialog(
        const QString &title, const QString &message, Action yes, Action no, QWidget *context);
    // The same dialog whose yes and no close it: true only for yes (no, or a tap outside, false).
    static QCoro::Task<bool> yesNo(const QString &title, const QString &message, QWidget *context);
    // Title, message and an ok button; completes when it closes.
    static QCoro::Task<void> customAlert(const QString &title, const QString &message, QWidget *context);

    // The parts themselves, for the gallery and tests.
    static QWidget *customAlertDialogPart(
        const QString &title, const QString &message, Action yes, Action no, QWidget *context);
    static QWidget *customAlertPart(const QString &title, const QString &message, QWidget *context);
};
