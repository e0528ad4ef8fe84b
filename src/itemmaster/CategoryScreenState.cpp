/*
 * Keeps what the category form edits and sends it to the service. getData() sorts the outlet's
 * taxes into two lists by kind and ticks those the record names; the item pricing then selects
 * which list is shown and which ticks are sent. A change of pricing or ticks emits changed for the
 * form to redraw, while name is a plain field and emits nothing.
 */
#include "itemmaster/CategoryScreenState.h"

#include "catalog/dataAPI.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>
#include <QStringList>

namespace {
QString categoryTaxText(const Json &tax, const char *key)
{
    return JsonText::get(tax, key, QString());
}
} // namespace

CategoryScreenState::CategoryScreenState(std::optional<CuisinePojo> record, QObject *parent)
    : QObject(parent)
    , m_record(std::move(record))
{
    if (m_record) {
        name = m_record->cuisineName.value_or(QString());
        m_itemPricing = m_record->itemPricing.value_or(QString());
    }
}

QCoro::Task<void> CategoryScreenState::getData()
{
    // The form may be closed during either wait, so self is tested after each co_await before a
    // member is touched.
    QPointer<CategoryScreenState> self(this);
    co_await Platform::clock().delay(10);
    if (!self)
        co_return;
    const Json reply = co_await orderAPI::getAllPrefernces(this, true);
    if (!self || !reply.is_array())
        co_return;
    for (const Json &tax : reply) {
        if (!tax.is_object())
            continue;
        // tax_amount holds the tax's kind, matched against the item pricing: 1 goes to m_include,
        // 0 to m_exclude, and a tax with another value is not shown.
        const QString kind = categoryTaxText(tax, "tax_amount");
        if (kind == u"1")
            m_include.push_back(tax);
        else if (kind == u"0")
            m_exclude.push_back(tax);
    }
    if (m_record && m_record->taxId) {
        // Split into whole ids, so "3,17" ticks 3 and 17 but not 7.
        const QStringList ids = m_record->taxId->split(u',');
        for (const Json &tax : reply)
            if (tax.is_object() && ids.contains(categoryTaxText(tax, "id")))
                m_chosen.push_back(tax);
    }
    emit changed();
}

void CategoryScreenState::setItemPricing(const QString &kind)
{
    m_itemPricing = kind;
    emit changed();
}

Json CategoryScreenState::shownTaxes() const
{
    // Until a pricing is chosen there are no taxes to show.
    if (m_itemPricing.isEmpty())
        return Json::array();
    return m_itemPricing == u"1" ? m_include : m_exclude;
}

bool CategoryScreenState::isTicked(const Json &tax) const
{
    const QString id = categoryTaxText(tax, "id");
    for (const Json &chosen : m_chosen)
        if (categoryTaxText(chosen, "id") == id)
            return true;
    return false;
}

void CategoryScreenState::toggle(const Json &tax)
{
    const QString id = categoryTaxText(tax, "id");
    bool removed = false;
    for (auto it = m_chosen.begin(); it != m_chosen.end(); ++it) {
        if (categoryTaxText(*it, "id") == id) {
            // erase() makes the iterator invalid, so the loop must end right after it.
            m_chosen.erase(it);
            removed = true;
            break;
        }
    }
    if (!removed)
        m_chosen.push_back(tax);
    emit changed();
}

QString CategoryScreenState::taxId() const
{
    if (m_itemPricing.isEmpty())
        return {};
    QStringList ids;
    // Ticks of the other kind stay in m_chosen but are left out. With 3 of kind 1 and 7 of kind 0
    // ticked, pricing 1 gives "3"; switching to 0 gives "7".
    for (const Json &tax : m_chosen)
        if (categoryTaxText(tax, "tax_amount") == m_itemPricing)
            ids.append(categoryTaxText(tax, "id"));
    return ids.join(u',');
}

QString CategoryScreenState::taxLabel(const Json &tax)
{
    // Text VAT and value 5 read as VAT (5%).
    return categoryTaxText(tax, "text") + QStringLiteral(" (") + categoryTaxText(tax, "value") + QStringLiteral("%)");
}

QCoro::Task<Json> CategoryScreenState::send(bool isDel)
{
    const QString id = m_record ? m_record->cuisineId.value_or(QString()) : QString();
    // Tested first, as a delete needs the id alone and ignores the edited fields.
    if (isDel)
        co_return co_await dataAPI::deleteCategory(id);
    if (!m_record)
        co_return co_await dataAPI::addCategory(name, m_itemPricing, taxId());
    co_return co_await dataAPI::editCategory(name, m_itemPricing, taxId(), id);
}
