/*
 * Shows the elements of a JSON array as a list of names and returns the element whose row was
 * picked.
 */
#include "inventory/InvPickList.h"

#include "ui/dialogs/PickListDialog.h"

#include <QStringList>

QCoro::Task<std::optional<Json>> InvPickList::pick(QWidget *context, QString title, Json list, const char *shownKey)
{
    if (!list.is_array())
        list = Json::array();
    QStringList names;
    for (const Json &row : list)
        names.append(row.is_object() ? JsonText::get(row, shownKey, QString()) : JsonText::text(row));
    const bool filter = false;
    const std::optional<int> picked = co_await PickListDialog::pick(context, title, names, filter);
    // Names and elements share their index, so the picked row number finds its element.
    if (!picked || *picked < 0 || *picked >= int(list.size()))
        co_return std::nullopt;
    co_return list.at(std::size_t(*picked));
}
