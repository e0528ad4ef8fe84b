/*
 * Works out what is left of a server order when some of its lines are returned. The constructor
 * keeps the lines that can still be returned, and rows everywhere else are indexes into that list.
 * Each toggle() changes the list of returned ids and runs cal(), which rebuilds the totals from
 * the rows that remaining() still yields. next() then decides how the screen may go on, and
 * handOver() packs the last computed totals together with the summed taxes of taxCal().
 */
#include "history/UpdateOrderState.h"

#include "core/AppLocalizations.h"
#include "core/MoneyFigures.h"
#include "core/PrintFormat.h"
#include "history/OrderActionRules.h"

#include <QDebug>
#include <cmath>

namespace {

QString returnField(const OptText &t)
{
    return t.value_or(QString());
}

} // namespace

UpdateOrderState::UpdateOrderState(Order_DetailPojo order, QString orderId, OrderLineText::Prices prices)
    : m_order(std::move(order))
    , m_orderId(std::move(orderId))
    , m_prices(std::move(prices))
{
    // Lines with status "3" are left out here, so a row number is a place in m_lines and may
    // differ from the place in order_details.
    for (const OrderDetailPojo &line : m_order.order_details.value_or(QList<OrderDetailPojo> {}))
        if (returnField(line.status) != u"3")
            m_lines << line;
    // Until the first toggle the stored grand total stands in for the sum; if it does not read,
    // the total is 0 and marked unreadable. cal() later replaces both values.
    const std::optional<double> grand = MoneyFigures::finiteNumber(m_order.grand_total);
    m_total = grand.value_or(0);
    m_readable = grand.has_value();
}

bool UpdateOrderState::isPicked(int row) const
{
    return row >= 0 && row < m_lines.size() && m_returned.contains(returnField(m_lines.at(row).orderdetailid));
}

void UpdateOrderState::toggle(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    const QString id = returnField(m_lines.at(row).orderdetailid);
    // removeOne() reports whether the id was there, so one call both puts a picked line back and
    // tells that an unpicked one has to be added.
    if (!m_returned.removeOne(id))
        m_returned << id;
    // Stays set even when the line is put back: from then on totalText() shows the recomputed sum
    // instead of the stored grand total.
    m_touched = true;
    cal();
}

// Gives the line at the row, or nullptr when it is picked. The row must lie within m_lines, since
// isPicked() answers false for a row outside it and at() needs a valid index.
const OrderDetailPojo *UpdateOrderState::remaining(int row) const
{
    if (isPicked(row))
        return nullptr;
    return &m_lines.at(row);
}

OrderLineText UpdateOrderState::rowText(int row) const
{
    const OrderDetailPojo &line = m_lines.at(row);
    OrderLineText t = OrderLineText::server(line, QString(), m_prices);
    // The quantity stands with the unit price here, not before the name.
    t.name = returnField(line.dishname);
    // Both texts must be present, which also makes the two dereferences valid: "Rice" with "500"
    // and "g" becomes "Rice 500 g", while a weight without a unit is left out.
    if (!returnField(line.weight).isEmpty() && !returnField(line.display_name).isEmpty())
        t.name += u' ' + *line.weight + u' ' + *line.display_name;
    return t;
}

// Starts from zero on each call, so repeated calls give the same result. Prices are summed first,
// discounts are taken off afterwards as one amount, and the taxes are then checked for
// readability.
void UpdateOrderState::cal()
{
    m_total = 0;
    m_subtotal = 0;
    m_itemDiscount = 0;
    m_offerIds.reset();
    m_readable = true;
    double discounts = 0;
    for (int row = 0; row < m_lines.size(); ++row) {
        const OrderDetailPojo *line = remaining(row);
        if (!line)
            continue;
        const std::optional<double> price = MoneyFigures::finiteNumber(line->price);
        const std::optional<double> withoutTax = MoneyFigures::finiteNumber(line->price_without_tax);
        const bool hasDiscount = !returnField(line->discount).isEmpty();
        const std::optional<double> discount = MoneyFigures::finiteNumber(line->discount);
        // An empty discount means none, but one with text that is no number makes the line
        // unreadable. Such a line adds nothing to the sums, and the loop goes on so that each bad
        // line is logged.
        if (!price || !withoutTax || (hasDiscount && !discount)) {
            qWarning().noquote() << "order line" << returnField(line->orderdetailid)
                                 << "has an amount that is no number";
            m_readable = false;
            continue;
        }
        m_total += *price;
        m_subtotal += *withoutTax;
        if (discount && *discount > 0)
            discounts += *discount;
        if (!returnField(line->offer_id).isEmpty())
            m_offerIds = m_offerIds ? *m_offerIds + u',' + *line->offer_id : *line->offer_id;
    }
    // With a total of 20, discounts of 5 leave 15 and count as 5; discounts of 25 leave 0 and
    // count as 20. The subtotal is not reduced.
    if (discounts > 0) {
        // Discounts beyond the total take it to nothing, and count as much as there was.
        if (discounts > m_total) {
            m_itemDiscount = m_total;
            m_total = 0;
        } else {
            m_total -= discounts;
            m_itemDiscount = discounts;
        }
    }
    // A tax value that does not read leaves the tax lines, and so the totals, unknown.
    for (int row = 0; row < m_lines.size(); ++row) {
        const OrderDetailPojo *line = remaining(row);
        if (!line)
            continue;
        for (const Tax &tax : line->taxes_data.value_or(QList<Tax> {}))
            if (!MoneyFigures::finiteNumber(tax.taxValue))
                m_readable = false;
    }
}

QString UpdateOrderState::totalText() const
{
    if (!m_readable)
        return tr_("order_amount_unreadable");
    if (!m_touched)
        return PrintFormat::setFormat(returnField(m_order.grand_total));
    return PrintFormat::money(m_total);
}

namespace {

// A line's tax lines with the whole of its tax in them: the halves of a tax are stored each in
// money, so they may miss the tax (6.66 + 6.66 of 13.33). An undiscounted line's tax is its price
// less its price without tax, shared by the halves as they stand (by their rates when they hold
// nothing); the totals then give each half in money so that they add up to the tax.
QList<Tax> updateLineTaxes(const OrderDetailPojo &line)
{
    QList<Tax> taxes = line.taxes_data.value_or(QList<Tax> {});
    const std::optional<double> discount = MoneyFigures::finiteNumber(line.discount);
    const std::optional<double> price = MoneyFigures::finiteNumber(line.price);
    const std::optional<double> withoutTax = MoneyFigures::finiteNumber(line.price_without_tax);
    if (taxes.isEmpty() || (discount && *discount != 0) || !price || !withoutTax)
        return taxes;
    double stored = 0;
    double rates = 0;
    for (const Tax &t : std::as_const(taxes)) {
        const std::optional<double> v = MoneyFigures::finiteNumber(t.taxValue);
        // Nothing has been changed up to here, so one unreadable value leaves the whole list as
        // stored.
        if (!v)
            return taxes;
        stored += *v;
        rates += MoneyFigures::finiteNumber(t.taxPer).value_or(0);
    }
    const double whole = MoneyFigures::value(*price) - MoneyFigures::value(*withoutTax);
    // A tax the line's prices do not bear out (none, or another sign) stays as stored.
    if (whole <= 0 || stored < 0 || (stored == 0 && rates <= 0))
        return taxes;
    // The check above ensures that the divisor used is positive. For a price of 113.33 and 100
    // without tax, the whole is 13.33; halves stored as 6.66 each have a share of 0.5 and become
    // 6.665.
    for (Tax &t : taxes) {
        const double share = stored > 0 ? MoneyFigures::finiteNumber(t.taxValue).value_or(0) / stored
                                        : MoneyFigures::finiteNumber(t.taxPer).value_or(0) / rates;
        t.taxValue = JsonText::number(whole * share);
    }
    return taxes;
}

} // namespace

QList<Tax> UpdateOrderState::taxCal() const
{
    QList<Tax> out;
    // Runs parallel to out: the key at an index belongs to the tax at that index, so both must
    // grow together.
    QStringList keys;
    for (int row = 0; row < m_lines.size(); ++row) {
        const OrderDetailPojo *line = remaining(row);
        if (!line)
            continue;
        for (const Tax &tax : updateLineTaxes(*line)) {
            const QString byName = returnField(tax.taxName) + returnField(tax.taxPer);
            const bool hasId = !returnField(tax.taxId).isEmpty();
            // The id is tried before the name and rate. A merged entry keeps its first key: a tax
            // "VAT" at "5" without an id is kept under "VAT5", and a later one with an id and the
            // same name and rate is added to it.
            qsizetype at = hasId ? keys.indexOf(*tax.taxId) : -1;
            if (at < 0)
                at = keys.indexOf(byName);
            if (at < 0) {
                out << Tax {tax.taxId, tax.taxName, tax.taxPer, tax.taxValue};
                keys << (hasId ? *tax.taxId : byName);
                continue;
            }
            const Tax &entry = out.at(at);
            const double sum = MoneyFigures::finiteNumber(entry.taxValue).value_or(0) + MoneyFigures::finiteNumber(tax.taxValue).value_or(0);
            out[at] = Tax {entry.taxId, entry.taxName, entry.taxPer, JsonText::number(sum)};
        }
    }
    return out;
}

UpdateOrderState::Next UpdateOrderState::next() const
{
    if (m_returned.isEmpty())
        return Next::NothingPicked;
    // Tested before the whole-order case, so the restriction also holds back an order with all its
    // lines picked.
    if (OrderActionRules::earlierDayRestricted(m_order))
        return Next::EarlierDay;
    if (m_returned.size() == m_lines.size())
        return Next::CancelWhole;
    if (!m_readable)
        return Next::Unreadable;
    return Next::Update;
}

UpdateHandOver UpdateOrderState::handOver() const
{
    UpdateHandOver h;
    // These are the figures of the last cal(). Before any toggle the grand total is the stored
    // one, while the subtotal is still 0.
    h.grand = m_total;
    h.sub = m_subtotal;
    h.itemdisc = m_itemDiscount;
    h.offerId = m_offerIds;
    h.order = m_order;
    h.orderId = m_orderId;
    h.taxes = taxCal();
    h.cancelIds = m_returned.join(u',');
    h.currency = m_prices.currency;
    return h;
}
