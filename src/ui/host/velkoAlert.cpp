/*
 * Each opener wraps the part in a VelkoDialog of its own kind and returns the task from
 * VelkoDialog::run.
 */
#include "ui/host/velkoAlert.h"

#include "ui/host/VelkoDialog.h"

namespace velkoAlert {

QCoro::Task<std::optional<QVariant>> openAlertDialog(QWidget *context, QWidget *part, bool isClose)
{
    return VelkoDialog::run(new VelkoDialog(context, part, VelkoDialog::Alert, isClose));
}

QCoro::Task<std::optional<QVariant>> openDialog(QWidget *context, QWidget *part)
{
    return VelkoDialog::run(new VelkoDialog(context, part, VelkoDialog::Plain, true));
}

QCoro::Task<std::optional<QVariant>> openBottomSheetDialog(QWidget *context, QWidget *part)
{
    return VelkoDialog::run(new VelkoDialog(context, part, VelkoDialog::Sheet, true));
}

std::optional<QString> asText(const std::optional<QVariant> &value)
{
    // canConvert alone would also accept a number, so the type id must match too: a dialog closed
    // with the int 5 gives none, not "5".
    if (!value || !value->canConvert<QString>() || value->typeId() != QMetaType::QString)
        return std::nullopt;
    return value->toString();
}

} // namespace velkoAlert
