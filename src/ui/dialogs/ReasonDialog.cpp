/*
 * Shows the reasons through PickListDialog::pick() and turns the returned index, already
 * range-checked there, back into the reason's text.
 */
#include "ui/dialogs/ReasonDialog.h"

#include "core/AppLocalizations.h"
#include "ui/dialogs/PickListDialog.h"

QCoro::Task<std::optional<QString>> ReasonDialog::open(QWidget *context, QStringList reasons)
{
    const std::optional<int> i = co_await PickListDialog::pick(context, tr_("select_reason"), reasons);
    if (!i)
        co_return std::nullopt;
    co_return reasons.at(*i);
}
