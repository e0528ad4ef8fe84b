#pragma once

#include "catalog/CuisinePojo.h"
#include "ui/dialogs/PickListDialog.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

// The category picker: one row per given category, in the given order and text size, a divider
// under each; a tap closes it with that category.
class CuisineDialog : public PickListDialog
{
    Q_OBJECT
public:
    CuisineDialog(const QList<CuisinePojo> &categories, int textSize, QWidget *context, QWidget *parent = nullptr);
    // The tapped category, or none when the picker was closed otherwise.
    static QCoro::Task<std::optional<CuisinePojo>> pick(
        QWidget *context, QList<CuisinePojo> categories, int textSize = 16);
};
