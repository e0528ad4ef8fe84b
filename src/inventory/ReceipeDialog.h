#pragma once

#include "inventory/InvLineDialog.h"
#include "inventory/ReceipeDialogModel.h"

#include <QCoro/QCoroTask>
#include <QMetaType>

// The recipe line dialog over ReceipeDialogModel: a line of a raw material ("add", "minus",
// "reconcile"), new or the edit of a chosen one.
class ReceipeDialog : public InvLineDialog
{
    Q_OBJECT
public:
    using Field = ReceipeDialogModel::Field;
    using Outcome = InvLineOutcome<ReceipeStockPojo>;

    ReceipeDialog(
        ReceipeStockPojo material, bool edit, QString mode, QWidget *context = nullptr, QWidget *parent = nullptr);

    // The new line, or the delete of the edited line ("deleteRecipe"); nothing for the close box,
    // a tap outside or Escape.
    static QCoro::Task<std::optional<Outcome>> open(
        QWidget *context, ReceipeStockPojo material, bool edit, QString mode);

    const ReceipeDialogModel &model() const { return m_model; }
    // The field shown for `field`, or nullptr where the mode hides it (the unit choice: unitRadios()).
    VelkoTextField *field(Field field) const;
    using InvLineDialog::unitRadios;

protected:
    void collect() override;
    Problems problems() const override;
    QVariant line() const override;

private:
    QCoro::Task<void> pickDate();

    ReceipeDialogModel m_model;
    VelkoTextField *m_quantity = nullptr;
    VelkoTextField *m_date = nullptr;
    VelkoTextField *m_price = nullptr;
    VelkoTextField *m_comment = nullptr;
};

Q_DECLARE_METATYPE(ReceipeStockPojo)
