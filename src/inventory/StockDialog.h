#pragma once

#include "inventory/InvFormDialog.h"
#include "inventory/StockDialogModel.h"

#include <QCoro/QCoroTask>

// The stock line dialog over StockDialogModel: a new line for a catalogue item or the edit of a
// chosen line, in the mode of the screen that opens it ("add", "minus", "reconcile", "request").
class StockDialog : public InvFormDialog<StockDialogModel, StockItemPojo>
{
    Q_OBJECT
public:
    StockDialog(StockItemPojo item, bool edit, QString mode, QWidget *context = nullptr, QWidget *parent = nullptr);

    // The new line, or the delete of the edited line ("deleteStock"); nothing for the close box,
    // a tap outside or Escape.
    static QCoro::Task<std::optional<Outcome>> open(QWidget *context, StockItemPojo item, bool edit, QString mode);

protected:
    void collect() override;

private:
    QCoro::Task<void> pickDate(Field field);
};
