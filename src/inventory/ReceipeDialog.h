#pragma once

#include "inventory/InvFormDialog.h"
#include "inventory/ReceipeDialogModel.h"

#include <QCoro/QCoroTask>

// The recipe line dialog over ReceipeDialogModel: a line of a raw material ("add", "minus",
// "reconcile"), new or the edit of a chosen one.
class ReceipeDialog : public InvFormDialog<ReceipeDialogModel, ReceipeStockPojo>
{
    Q_OBJECT
public:
    ReceipeDialog(
        ReceipeStockPojo material, bool edit, QString mode, QWidget *context = nullptr, QWidget *parent = nullptr);

    // The new line, or the delete of the edited line ("deleteRecipe"); nothing for the close box,
    // a tap outside or Escape.
    static QCoro::Task<std::optional<Outcome>> open(
        QWidget *context, ReceipeStockPojo material, bool edit, QString mode);

private:
    QCoro::Task<void> pickDate();
};
