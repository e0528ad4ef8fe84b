#pragma once

#include "inventory/InvLineDialog.h"
#include "inventory/StockDialogModel.h"

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QPointer>

// The stock line dialog over StockDialogModel: a new line for a catalogue item or the edit of a
// chosen line, in the mode of the screen that opens it ("add", "minus", "reconcile", "request").
class StockDialog : public InvLineDialog
{
    Q_OBJECT
public:
    using Field = StockDialogModel::Field;
    using Outcome = InvLineOutcome<StockItemPojo>;

    StockDialog(StockItemPojo item, bool edit, QString mode, QWidget *context = nullptr, QWidget *parent = nullptr);

    // The new line, or the delete of the edited line ("deleteStock"); nothing for the close box,
    // a tap outside or Escape.
    static QCoro::Task<std::optional<Outcome>> open(QWidget *context, StockItemPojo item, bool edit, QString mode);

    const StockDialogModel &model() const { return m_model; }
    // The field shown for `field`, or nullptr where the mode hides it (the unit choice: unitRadios()).
    VelkoTextField *field(Field field) const;
    using InvLineDialog::unitRadios;

protected:
    void collect() override;
    Problems problems() const override;
    QVariant line() const override;

private:
    QCoro::Task<void> pickDate(Field field);

    StockDialogModel m_model;
    VelkoTextField *m_quantity = nullptr;
    VelkoTextField *m_date = nullptr;
    VelkoTextField *m_price = nullptr;
    VelkoTextField *m_batch = nullptr;
    VelkoTextField *m_mfg = nullptr;
    VelkoTextField *m_exp = nullptr;
    VelkoTextField *m_comment = nullptr;
};

Q_DECLARE_METATYPE(StockItemPojo)
