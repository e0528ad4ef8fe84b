/*
 * Builds the recipe line form as its model dictates and hands the result to the caller. open
 * creates the dialog, waits for it to close and turns the raw result into an Outcome. The model
 * decides which fields exist and holds the date, while the widgets show its values.
 */
#include "inventory/ReceipeDialog.h"

#include "core/AppLocalizations.h"
#include "inventory/StockDialogModel.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/velkoAlert.h"

#include <QPointer>
#include <QVBoxLayout>

ReceipeDialog::ReceipeDialog(ReceipeStockPojo material, bool edit, QString mode, QWidget *context, QWidget *parent)
    : InvFormDialog(ReceipeDialogModel(std::move(material), edit, std::move(mode), Platform::clock().now().date()),
        edit, QStringLiteral("deleteRecipe"), context, parent)
{
    addTitleBar(m_model.title());
    addField(Field::Quantity, quantityField(m_model.quantity));
    if (m_model.shows(Field::Date))
        addField(Field::Date,
            dateField("select_date", "txt_date", StockDialogModel::dateText(m_model.date()), [this] { pickDate(); }));
    if (m_model.shows(Field::Price))
        addField(Field::Price, priceField(tr_("txt_price") + u'/' + tr_("txt_qty"), "txt_price", m_model.price));
    if (m_model.shows(Field::Unit))
        body()->addWidget(unitChoiceOf(m_model));
    addField(Field::Comment, commentField(m_model.comment));
    body()->addStretch(1);
}

QCoro::Task<void> ReceipeDialog::pickDate()
{
    // The dialog can be destroyed while the date chooser waits, so self is tested before any
    // member is touched.
    QPointer<ReceipeDialog> self(this);
    const std::optional<QDate> picked = co_await velkoCustom::chooseDate(
        this, m_model.initialDate(), m_model.lastDate(), StockDialogModel::firstDate());
    if (!self || !picked)
        co_return;
    m_model.setDate(*picked);
    // setDate ignores a date outside its range, so the text is taken from the model and not from
    // picked.
    field(Field::Date)->setText(StockDialogModel::dateText(m_model.date()));
}

QCoro::Task<std::optional<ReceipeDialog::Outcome>> ReceipeDialog::open(
    QWidget *context, ReceipeStockPojo material, bool edit, QString mode)
{
    if (!context)
        co_return std::nullopt;
    auto *part = new ReceipeDialog(std::move(material), edit, std::move(mode), context);
    const std::optional<QVariant> result = co_await velkoAlert::openAlertDialog(context, part);
    // The action word must equal the one the constructor gives the base class.
    co_return Outcome::of(result, u"deleteRecipe");
}
