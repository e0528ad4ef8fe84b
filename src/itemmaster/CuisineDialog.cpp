/*
 * Shows the categories as a pick list of names and turns the index the list closes with back into
 * the category at that place. The rows carry no ids, so names and categories must stay in the same
 * order.
 */
#include "itemmaster/CuisineDialog.h"

#include "core/AppLocalizations.h"
#include "ui/host/velkoAlert.h"

namespace {
QStringList cuisineNames(const QList<CuisinePojo> &categories)
{
    QStringList names;
    // A category without a name still gets an empty row; leaving it out would shift all later
    // indexes.
    for (const CuisinePojo &c : categories)
        names.append(c.cuisineName.value_or(QString()));
    return names;
}
} // namespace

CuisineDialog::CuisineDialog(const QList<CuisinePojo> &categories, int textSize, QWidget *context, QWidget *parent)
    : PickListDialog(tr_("select_category"), cuisineNames(categories), context, false,
        PickListLook {.textPixelSize = textSize, .centred = false}, parent)
{
    setObjectName(QStringLiteral("cuisineDialog"));
}

QCoro::Task<std::optional<CuisinePojo>> CuisineDialog::pick(
    QWidget *context, QList<CuisinePojo> categories, int textSize)
{
    const std::optional<QVariant> picked
        = co_await velkoAlert::openAlertDialog(context, new CuisineDialog(categories, textSize, context));
    if (!picked || picked->typeId() != QMetaType::Int)
        co_return std::nullopt;
    const int i = picked->toInt();
    if (i < 0 || i >= categories.size())
        co_return std::nullopt;
    co_return categories.at(i);
}
