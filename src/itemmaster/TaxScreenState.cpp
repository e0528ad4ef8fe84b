/*
 * Holds the values of the tax form between the fields and the service. The constructor copies them
 * out of the record, the form changes them, and send() adds or updates depending on whether a
 * record was given.
 */
#include "itemmaster/TaxScreenState.h"

#include "catalog/dataAPI.h"
#include "core/AppLocalizations.h"

TaxScreenState::TaxScreenState(std::optional<Json> record, QObject *parent)
    : QObject(parent)
    , m_record(std::move(record))
{
    if (m_record) {
        name = JsonText::get(*m_record, "text", QString());
        value = JsonText::get(*m_record, "value", QString());
        m_itemPricing = JsonText::get(*m_record, "tax_amount", QString());
    }
}

void TaxScreenState::setItemPricing(const QString &kind)
{
    m_itemPricing = kind;
    emit changed();
}

QCoro::Task<Json> TaxScreenState::send()
{
    if (!m_record)
        co_return co_await dataAPI::insertTax(name, value, m_itemPricing);
    // The id is taken from the record, which the form's edits leave alone.
    co_return co_await dataAPI::updateTax(name, value, m_itemPricing, JsonText::get(*m_record, "id", QString()));
}

QString TaxScreenState::kindText(const Json &tax)
{
    const QString kind = JsonText::get(tax, "tax_amount", QString());
    if (kind == u"0")
        return tr_("exclude");
    if (kind == u"1")
        return tr_("include");
    return {};
}
