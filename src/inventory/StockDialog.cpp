/*
 * Lays the widgets of the stock line form over StockDialogModel. The constructor asks the model
 * which fields the mode shows and adds only those. While the form is open, pickDate() runs the
 * date chooser and writes through the model; collect() copies the typed batch number back into it.
 * open() shows the dialog and turns its closing value into an Outcome.
 */
#include "inventory/StockDialog.h"

#include "core/AppLocalizations.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/velkoAlert.h"

#include <QPointer>
#include <QVBoxLayout>

// Today is read once, here, so the model's date limits and defaults stay on one day however long
// the dialog is open.
StockDialog::StockDialog(StockItemPojo item, bool edit, QString mode, QWidget *context, QWidget *parent)
    : InvFormDialog(StockDialogModel(std::move(item), edit, std::move(mode), Platform::clock().now().date()), edit,
        QStringLiteral("deleteStock"), context, parent)
{
    addTitleBar(m_model.title());
    addField(Field::Quantity, quantityField(m_model.quantity));
    if (m_model.shows(Field::Date))
        addField(Field::Date,
            dateField("select_date", "txt_date", StockDialogModel::dateText(m_model.date(Field::Date)),
                [this] { pickDate(Field::Date); }));
    if (m_model.shows(Field::Unit))
        body()->addWidget(unitChoiceOf(m_model));
    if (m_model.shows(Field::Price))
        addField(Field::Price, priceField(tr_("total_price"), "total_price", m_model.price));
    // Batch answers for all three fields, as the model shows Batch, MfgDate and ExpDate under one
    // condition.
    if (m_model.shows(Field::Batch)) {
        addField(Field::Batch, textField("batch_no", "batch_no", m_model.batchNo));
        addField(Field::MfgDate,
            dateField("mfg_date", "mfg_date", StockDialogModel::dateText(m_model.date(Field::MfgDate)),
                [this] { pickDate(Field::MfgDate); }));
        addField(Field::ExpDate,
            dateField("expiry_date", "expiry_date", StockDialogModel::dateText(m_model.date(Field::ExpDate)),
                [this] { pickDate(Field::ExpDate); }));
    }
    if (m_model.shows(Field::Comment))
        addField(Field::Comment, commentField(m_model.comment));
    body()->addStretch(1);
}

// The batch field exists only where the constructor added it; without it the model keeps the
// batchNo it already had.
void StockDialog::collect()
{
    InvFormDialog::collect();
    if (VelkoTextField *batch = field(Field::Batch))
        m_model.batchNo = batch->text();
}

QCoro::Task<void> StockDialog::pickDate(Field f)
{
    // The dialog can be destroyed while the chooser is open, so this guard is tested after the
    // await, before any member is touched.
    QPointer<StockDialog> self(this);
    const std::optional<QDate> picked = co_await velkoCustom::chooseDate(
        this, m_model.initialDate(f), m_model.lastDate(f), StockDialogModel::firstDate());
    if (!self || !picked)
        co_return;
    m_model.setDate(f, *picked);
    // Shows what the model holds rather than the picked date: setDate() ignores a date out of
    // range, and the old text then stays.
    if (VelkoTextField *shown = field(f))
        shown->setText(StockDialogModel::dateText(m_model.date(f)));
}

QCoro::Task<std::optional<StockDialog::Outcome>> StockDialog::open(
    QWidget *context, StockItemPojo item, bool edit, QString mode)
{
    if (!context)
        co_return std::nullopt;
    auto *part = new StockDialog(std::move(item), edit, std::move(mode), context);
    const std::optional<QVariant> result = co_await velkoAlert::openAlertDialog(context, part);
    co_return Outcome::of(result, u"deleteStock");
}
