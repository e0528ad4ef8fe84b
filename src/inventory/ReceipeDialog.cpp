#include "inventory/ReceipeDialog.h"

#include "core/AppLocalizations.h"
#include "inventory/StockDialogModel.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QPointer>
#include <QVBoxLayout>

ReceipeDialog::ReceipeDialog(ReceipeStockPojo material, bool edit, QString mode, QWidget *context, QWidget *parent)
    : InvLineDialog(edit, QStringLiteral("deleteRecipe"), context, parent)
    , m_model(std::move(material), edit, std::move(mode), Platform::clock().now().date())
{
    addTitleBar(m_model.title());
    QVBoxLayout *b = body();
    m_quantity = quantityField(m_model.quantity);
    b->addWidget(m_quantity);
    if (m_model.shows(Field::Date)) {
        m_date
            = dateField("select_date", "txt_date", StockDialogModel::dateText(m_model.date()), [this] { pickDate(); });
        b->addWidget(m_date);
    }
    if (m_model.shows(Field::Price)) {
        m_price = priceField(tr_("txt_price") + u'/' + tr_("txt_qty"), "txt_price", m_model.price);
        b->addWidget(m_price);
    }
    if (m_model.shows(Field::Unit))
        b->addWidget(unitChoiceOf(m_model));
    m_comment = commentField(m_model.comment);
    b->addWidget(m_comment);
    b->addStretch(1);
}

VelkoTextField *ReceipeDialog::field(Field f) const
{
    switch (f) {
    case Field::Quantity:
        return m_quantity;
    case Field::Date:
        return m_date;
    case Field::Price:
        return m_price;
    case Field::Comment:
        return m_comment;
    case Field::Unit:
        break;
    }
    return nullptr;
}

void ReceipeDialog::collect()
{
    m_model.quantity = m_quantity->text();
    if (m_price)
        m_model.price = m_price->acceptedText();
    m_model.comment = m_comment->text();
}

ReceipeDialog::Problems ReceipeDialog::problems() const
{
    const ReceipeDialogModel::Errors e = m_model.check();
    return {e.quantity, e.comment};
}

QVariant ReceipeDialog::line() const
{
    return QVariant::fromValue(m_model.line());
}

QCoro::Task<void> ReceipeDialog::pickDate()
{
    QPointer<ReceipeDialog> self(this);
    const std::optional<QDate> picked = co_await velkoCustom::chooseDate(
        this, m_model.initialDate(), m_model.lastDate(), StockDialogModel::firstDate());
    if (!self || !picked)
        co_return;
    m_model.setDate(*picked);
    m_date->setText(StockDialogModel::dateText(m_model.date()));
}

QCoro::Task<std::optional<ReceipeDialog::Outcome>> ReceipeDialog::open(
    QWidget *context, ReceipeStockPojo material, bool edit, QString mode)
{
    if (!context)
        co_return std::nullopt;
    auto *part = new ReceipeDialog(std::move(material), edit, std::move(mode), context);
    const std::optional<QVariant> result = co_await velkoAlert::openAlertDialog(context, part);
    co_return Outcome::of(result, u"deleteRecipe");
}
