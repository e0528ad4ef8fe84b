#pragma once

#include "inventory/InvLineDialog.h"
#include "inventory/TransferState.h"
#include "inventory/TransferStockDialogModel.h"

#include <QCoro/QCoroTask>

// The line of a stock transfer: its quantity, its unit when the item is sold by weight and its
// batch when the item's stock is held in batches (asked of the service under the spinner).
class TransferStockDialog : public InvLineDialog
{
    Q_OBJECT
public:
    TransferStockDialog(ItemPojo item, bool edit, QWidget *context = nullptr, QWidget *parent = nullptr);

    // The new line, or the delete of the edited line ("deleteStock"); nothing for the close box or
    // a tap outside.
    static QCoro::Task<std::optional<TransferState::LineAnswer>> open(QWidget *context, ItemPojo item, bool edit);

    const TransferStockDialogModel &model() const { return m_model; }
    VelkoTextField *quantity() const { return m_quantity; }
    VelkoTextField *batchField() const { return m_batch; } // nullptr until batches are shown
    using InvLineDialog::unitRadios;
    // Done once the batch list was asked for (or not needed).
    bool ready() const { return m_ready; }

protected:
    void collect() override;
    Problems problems() const override;
    QVariant line() const override;

private:
    QCoro::Task<void> getInfo();
    QCoro::Task<void> pickBatch();
    void showBatch();

    TransferStockDialogModel m_model;
    VelkoTextField *m_quantity = nullptr;
    VelkoTextField *m_batch = nullptr;
    bool m_ready = false;
};

// The batch picker of the transfer line: one row per batch, batch_no-quantity and the suffix.
namespace BatchDialog {
QCoro::Task<std::optional<Json>> pick(QWidget *context, QList<Json> batches, QString suffix);
}
