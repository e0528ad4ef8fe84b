/*
 * Works out what an order costs once some lines are returned, and the refund and request body that
 * follow. getData() copies the hand-over into SettlementTotals, adds up the order's charges and
 * starts the calculation; the other methods then read payable, the discount and the tax lines from
 * there. A figure that does not parse does not stop the work: it clears m_readable, and refusal()
 * then blocks continue. Callers should ask refusal() before using refund() or body(), as these
 * count some unreadable amounts as 0.
 */
#include "checkout/UpdatePaymentModeState.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/MoneyFigures.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

#include <QDebug>
#include <cmath>

namespace {

SettlementTotals::Options updateTotalsOptions()
{
    SettlementTotals::Options o;
    // Bill-amount offers of the table kind; no packaging field, pay-mode charge or cash chips.
    o.dineIn = true;
    o.billOnly = true;
    return o;
}

} // namespace

UpdatePaymentModeState::UpdatePaymentModeState(UpdateHandOver handOver, QObject *parent)
    : QObject(parent)
    , m_handOver(std::move(handOver))
    , m_totals(updateTotalsOptions(), this)
{
    connect(&m_totals, &SettlementTotals::changed, this, &UpdatePaymentModeState::changed);
}

// To be called once per object. Chips, tax lines and charges are appended rather than replaced,
// and m_readable is never set back to true, so a second call would double them.
void UpdatePaymentModeState::getData()
{
    const Order_DetailPojo &o = m_handOver.order;
    m_totals.discountChips.append(SettlementTotals::customLabel().toUpper());
    m_totals.grandTotal = m_handOver.grand;
    m_totals.subTotal = m_handOver.sub;
    m_totals.itemDisc = m_handOver.itemdisc;
    m_totals.offerId = m_handOver.offerId.value_or(QString());
    for (const Tax &t : m_handOver.taxes) {
        m_totals.taxList << TaxInvoicePojo {t.taxId, t.taxName, t.taxPer, t.taxValue};
        if (!MoneyFigures::finiteNumber(t.taxValue.value_or(QString())))
            m_readable = false;
    }
    if (!MoneyFigures::finiteNumber(o.grand_total.value_or(QString())))
        m_readable = false;

    // What the order charged besides its lines stays on it; a missing charge is none.
    double charges = 0;
    // Adds one charge to the sum and, unless it is 0, to the rows. With service "20", packaging
    // "0" and an empty delivery charge the sum is 20 and there is one row. A text that is no
    // number is left out of the sum but keeps its row, so the user can see which charge is at
    // fault.
    const auto charge = [&](const QString &label, const OptText &text) {
        const QString t = text.value_or(QString()).trimmed();
        if (t.isEmpty() || t == u"null")
            return;
        const std::optional<double> v = MoneyFigures::finiteNumber(t);
        if (!v) {
            qWarning().noquote() << "order charge" << label << "is no number:" << t;
            m_readable = false;
            m_charges << Row {label, t};
            return;
        }
        charges += *v;
        if (*v != 0)
            m_charges << Row {label, PrintFormat::money(*v)};
    };
    charge(tr_("service_charge"), o.service_charge);
    charge(tr_("txt_packaging_charge"), o.packaging_charge);
    charge(tr_("delivery_charges"), o.delivery_charge);
    if (JsonText::filled(o.extra_charges)) {
        const std::optional<Json> list = JsonText::parse(*o.extra_charges);
        if (!list || !list->is_array()) {
            qWarning().noquote() << "order extra charges do not read:" << *o.extra_charges;
            m_readable = false;
        } else {
            // A bad entry marks the order unreadable, yet the loop goes on so that the remaining
            // charges still get their rows. An entry without charges_value is passed over.
            for (const Json &c : *list) {
                if (!c.is_object()) {
                    m_readable = false;
                    continue;
                }
                const QString name = JsonText::get(c, "payment_mode_name", QString(), true);
                const QString label = name.isEmpty() ? tr_("extra_charge") : name;
                if (c.contains("charges_value"))
                    charge(label, JsonText::text(c["charges_value"]));
            }
        }
    }
    // The charges and the rounding switch have to be in place before setDiscount(), which comes
    // last and computes the totals.
    m_totals.fixedCharges = charges;
    m_totals.roundOn = KeyConst::retriveVal(SettingKey::IsRoundingOn);
    m_totals.setDiscountChip();
    m_totals.listen(false);
    m_totals.setDiscount();
}

QList<UpdatePaymentModeState::Row> UpdatePaymentModeState::chargeRows() const
{
    return m_charges;
}

QString UpdatePaymentModeState::grandTotalText() const
{
    if (!m_readable)
        return tr_("order_amount_unreadable");
    return PrintFormat::money(m_totals.payable);
}

double UpdatePaymentModeState::subtotal() const
{
    // The tax the discount takes off the tax lines goes into the subtotal.
    double reduction = 0;
    // With a subtotal of 1000, a tax of 50 and a discount of 10 percent, the tax falls by 5 and
    // the subtotal becomes 1005.
    if (m_totals.discountPercent > 0)
        for (const Tax &t : m_handOver.taxes)
            reduction += m_totals.discountPercent * MoneyFigures::finiteNumber(t.taxValue.value_or(QString())).value_or(0) / 100;
    return m_handOver.sub + reduction;
}

double UpdatePaymentModeState::refund() const
{
    return MoneyFigures::finiteNumber(m_handOver.order.grand_total.value_or(QString())).value_or(0) - m_totals.payable;
}

QList<Tax> UpdatePaymentModeState::taxLines() const
{
    QList<Tax> out;
    for (const TaxInvoicePojo &t : m_totals.discountedTaxList)
        out << Tax {t.tax_id, t.tax_name, t.tax_per, t.tax_value};
    return out;
}

// Readability comes first because refund() takes an unreadable old total as 0. With two decimals,
// a refund of -0.004 formats as zero and passes, while -0.01 is refused.
std::optional<QString> UpdatePaymentModeState::refusal() const
{
    if (!m_readable)
        return u"order_amount_unreadable"_qs;
    // Compared as shown: a difference that formats as nothing is none.
    if (MoneyFigures::finiteNumber(PrintFormat::money(refund())).value_or(0) < 0)
        return u"refund_below_zero"_qs;
    return std::nullopt;
}

Json UpdatePaymentModeState::body() const
{
    const SettlementTotals &t = m_totals;
    const Order_DetailPojo &o = m_handOver.order;
    // Without a percentage or an offer, discount stays an empty text and bill_amt_discount is "0".
    const bool discounted = t.discountPercent > 0 || t.billOffer.has_value();
    QString discount;
    if (discounted) {
        // This amount includes the item discounts, unlike bill_amt_discount below: a bill discount
        // of 50 and item discounts of 20 give 70 here and 50 there. The object is sent as JSON
        // text inside a string, as the rounding is.
        Json d {{"discount_amount", shownDiscount()}, {"discount_per", t.discountPercent}};
        if (t.billOffer)
            d["discount_type"] = JsonText::toStd(t.billOffer->discountType.value_or(QString()));
        discount = JsonText::dump(d);
    }
    QString rounding;
    // The second figure is the total before rounding: a payable of 105 with a difference of 0.30
    // gives 104.70.
    if (t.roundOn)
        rounding = JsonText::dump(
            RoundHelper::roundingObject(PrintFormat::money(t.roundiff), PrintFormat::money(t.payable - t.roundiff)));
    const auto text = [](const QString &s) { return JsonText::toStd(s); };
    Json body = Json::object();
    body["refund_amount"] = text(PrintFormat::money(refund()));
    body["order_detail_ids"] = text(m_handOver.cancelIds);
    body["cash"] = "";
    body["return_cash"] = "";
    body["total_amt"] = text(PrintFormat::money(subtotal()));
    body["grand_total"] = text(PrintFormat::money(t.payable));
    body["order_comment"] = text(o.order_comment.value_or(QString()));
    body["discount"] = text(discount);
    body["offer_id"] = text(t.billOffer ? t.billOffer->id.value_or(QString()) : QString());
    body["bill_amt_discount"] = text(discounted ? PrintFormat::money(t.dis_amt) : u"0"_qs);
    body["rounding_json"] = text(rounding);
    body["part_payment_flag"] = "no";
    body["order_id"] = text(m_handOver.orderId);
    const QList<Tax> taxes = taxLines();
    // The taxes key is left out altogether when there are no tax lines.
    if (!taxes.isEmpty()) {
        Json list = Json::array();
        for (const Tax &tax : taxes)
            list.push_back(
                {{"tax_name", text(tax.taxName.value_or(QString()))}, {"tax_per", text(tax.taxPer.value_or(QString()))},
                    {"tax_value", text(PrintFormat::setFormat(tax.taxValue.value_or(QString())))}});
        body["taxes"] = list;
    }
    return body;
}
