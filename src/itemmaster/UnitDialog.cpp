/*
 * Turns unit records into a list of names for the base pick list and turns the picked row number
 * back into a unit. Both steps rely on the names having the same order and count as the units.
 */
#include "itemmaster/UnitDialog.h"

#include "ui/host/velkoAlert.h"

namespace {
QStringList unitNames(const Json &units)
{
    QStringList names;
    // A unit without a name still adds an empty row, or the rows after it would point to the wrong
    // unit.
    if (units.is_array())
        for (const Json &unit : units)
            names.append(JsonText::get(unit, "unit_name", QString()));
    return names;
}
} // namespace

UnitDialog::UnitDialog(const QString &title, const Json &units, int textSize, QWidget *context, QWidget *parent)
    : PickListDialog(
        title, unitNames(units), context, false, PickListLook {.textPixelSize = textSize, .centred = false}, parent)
{
    setObjectName(QStringLiteral("unitDialog"));
}

QCoro::Task<std::optional<Json>> UnitDialog::pick(QWidget *context, QString title, Json units, int textSize)
{
    auto *dialog = new UnitDialog(title, units, textSize, context);
    const std::optional<QVariant> picked = co_await velkoAlert::openAlertDialog(context, dialog);
    if (!picked || picked->typeId() != QMetaType::Int || !units.is_array())
        co_return std::nullopt;
    const int i = picked->toInt();
    if (i < 0 || i >= int(units.size()))
        co_return std::nullopt;
    co_return units[size_t(i)];
}
