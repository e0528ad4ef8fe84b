#pragma once

#include "core/Json.h"
#include "ui/dialogs/PickListDialog.h"

#include <QCoro/QCoroTask>
#include <optional>

// The unit chooser: one row per given unit with its name, a divider under each; a tap closes it
// with that unit.
class UnitDialog : public PickListDialog
{
    Q_OBJECT
public:
    UnitDialog(const QString &title, const Json &units, int textSize, QWidget *context, QWidget *parent = nullptr);
    // The tapped unit, or none when the chooser was closed otherwise.
    static QCoro::Task<std::optional<Json>> pick(QWidget *context, QString title, Json units, int textSize = 18);
};
