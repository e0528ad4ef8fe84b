#include "inventory/StockDialog.h"

#include "core/AppLocalizations.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QVBoxLayout>

StockDialog::StockDialog(StockItemPojo item, bool edit, QString mode, QWidget *context, QWidget *parent)
    : InvLineDialog(edit, QStringLiteral("deleteStock"), context, parent)
    , m_model(std::move(item), edit, std::move(mode), Platform::clock().now().date())
{
    addTitleBar(m_model.title());
    QVBoxLayout *b = body();
    m_quantity = quantityField(m_model.quantity);
    b->addWidget(m_quantity);
    if (m_model.shows(Field::Date)) {
        m_date = dateField("select_date", "txt_date", StockDialogModel::dateText(m_model.date(Field::Date)),
            [this] { pickDate(Field::Date); });
        b->addWidget(m_date);
    }
    if (m_model.shows(Field::Unit))
        b->addWidget(unitChoiceOf(m_model));
    if (m_model.shows(Field::Price)) {
        m_price = priceField(tr_("total_price"), "total_price", m_model.price);
        b->addWidget(m_price);
    }
    if (m_model.shows(Field::Batch)) {
        m_batch = textField("batch_no", "batch_no", m_model.batchNo);
        b->addWidget(m_batch);
        m_mfg = dateField("mfg_date", "mfg_date", StockDialogModel::dateText(m_model.date(Field::MfgDate)),
            [this] { pickDate(Field::MfgDate); });
        b->addWidget(m_mfg);
        m_exp = dateField("expiry_date", "expiry_date", StockDialogModel::dateText(m_model.date(Field::ExpDate)),
            [this] { pickDate(Field::ExpDate); });
        b->addWidget(m_exp);
    }
    if (m_model.shows(Field::Comment)) {
        m_comment = commentField(m_model.comment);
        b->addWidget(m_comment);
    }
    b->addStretch(1);
}

VelkoTextField *StockDialog::field(Field f) const
{
    switch (f) {
    case Field::Quantity:
        return m_quantity;
    case Field::Date:
        return m_date;
    case Field::Price:
        return m_price;
    case Field::Batch:
        return m_batch;
    case Field::MfgDate:
        return m_mfg;
    case Field::ExpDate:
        return m_exp;
    case Field::Comment:
        return m_comment;
    case Field::Unit:
        break;
    }
    return nullptr;
}

void StockDialog::collect()
{
    // A hidden field keeps the text the model opened with.
    m_model.quantity = m_quantity->text();
    if (m_price)
        m_model.price = m_price->acceptedText();
    if (m_batch)
        m_model.batchNo = m_batch->text();
    if (m_comment)
        m_model.comment = m_comment->text();
}

StockDialog::Problems StockDialog::problems() const
{
    const StockDialogModel::Errors e = m_model.check();
    return {e.quantity, e.comment};
}

QVariant StockDialog::line() const
{
    return QVariant::fromValue(m_model.line());
}

QCoro::Task<void> StockDialog::pickDate(Field f)
{
    QPointer<StockDialog> self(this);
    const std::optional<QDate> picked = co_await velkoCustom::chooseDate(
        this, m_model.initialDate(f), m_model.lastDate(f), StockDialogModel::firstDate());
    if (!self || !picked)
        co_return;
    m_model.setDate(f, *picked);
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
