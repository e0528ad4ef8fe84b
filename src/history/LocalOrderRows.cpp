/*
 * Turns a stored order into label and value rows for the detail screens. of() appends totals, then
 * splits, then part payments to one LocalOrderRows, and the rows keep the order in which they were
 * appended. Several fields hold JSON as text and are decoded on the way; one that does not decode
 * adds no row.
 */
#include "history/LocalOrderRows.h"

#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"

namespace {

QString localText(const OptText &t)
{
    return t.value_or(QString());
}

QString localMember(const Json &obj, const char *key)
{
    // A value that is no object, a missing key and a null all give an empty string, so at() is
    // reached only for a key that exists.
    return obj.is_object() && obj.contains(key) && !obj.at(key).is_null() ? JsonText::text(obj.at(key)) : QString();
}

struct LocalMoney {
    QString currency;
    QString operator()(const QString &amount) const { return currency + PrintFormat::setFormat(amount); }
};

void addLocalTotals(LocalOrderRows &r, const SendOrderPojo &o, LocalOrderRows::Kind kind, const LocalMoney &money,
    const QString &rounding)
{
    using Row = LocalOrderRows::Row;
    const bool table = kind == LocalOrderRows::Kind::Table;
    // A counter order has its subtotal and grand total rows even when the amounts are empty; a
    // table order leaves out the empty ones.
    if (!table || !localText(o.totalAmt).isEmpty())
        r.totals << Row {tr_("txt_subtotal"), money(localText(o.totalAmt))};
    const QString discount = localText(o.discount);
    // A plain "0" stands for no discount and is not decoded. A decoded discount_amount must also
    // be above zero to get a row.
    if (!discount.isEmpty() && discount != u"0") {
        const std::optional<Json> d = OrderDetailRows::decoded(o.discount, "discount");
        const QString amount = d ? localMember(*d, "discount_amount") : QString();
        const std::optional<double> value = PrintFormat::parseNumber(amount);
        if (value && *value > 0) {
            QString label = tr_("txt_discount");
            if (!localText(o.offerName).isEmpty())
                label += QStringLiteral("\n(") + *o.offerName + u')';
            r.totals << Row {label, money(amount)};
        }
    }
    // The third text is the row's note: with points_per_one_currency at 10 it reads (10, the word
    // for points, then =1).
    if (JsonText::filled(o.redeemPoints)) {
        if (const std::optional<Json> p = OrderDetailRows::decoded(o.redeemPoints, "redeem_points");
            p && p->is_object())
            r.totals << Row {tr_("redeem_point") + u'(' + localMember(*p, "redeem_points") + u')',
                money(localMember(*p, "redeem_amount")),
                u'(' + localMember(*p, "points_per_one_currency") + u' ' + tr_("txt_points") + QStringLiteral("=1)")};
    }
    // A tax named VAT with a taxPer of 5 gets the label VAT(5%).
    for (const Tax &t : o.taxes.value_or(QList<Tax>()))
        r.totals << Row {
            localText(t.taxName) + u'(' + localText(t.taxPer) + QStringLiteral("%)"), money(localText(t.taxValue))};
    if (JsonText::filled(o.extraCharges)) {
        const std::optional<Json> charges = OrderDetailRows::decoded(o.extraCharges, "extra_charges");
        if (charges && charges->is_array())
            for (const Json &c : *charges)
                r.totals << Row {
                    localMember(c, "payment_mode_name") + u'(' + localMember(c, "charges_per") + QStringLiteral("%)"),
                    money(localMember(c, "charges_value"))};
    }
    if (!localText(o.serviceCharge).isEmpty())
        r.totals << Row {tr_("service_charge"), money(*o.serviceCharge)};
    if (!table && !localText(o.packagingCharge).isEmpty())
        r.totals << Row {tr_("txt_packaging_charge"), money(*o.packagingCharge)};
    // The rounding comes from the caller, not from the order; empty means no row.
    if (!rounding.isEmpty())
        r.totals << Row {tr_("cash_rounding"), money(rounding)};
    if (JsonText::filled(o.tip)) {
        const std::optional<Json> tip = OrderDetailRows::decoded(o.tip, "tip");
        if (tip && tip->is_object() && tip->contains("tip_amount"))
            r.totals << Row {tr_("txt_tip"), money(localMember(*tip, "tip_amount"))};
    }
    if (!table || !localText(o.grandTotal).isEmpty())
        r.totals << Row {tr_("txt_grand_total"), money(localText(o.grandTotal))};
}

void addLocalParts(LocalOrderRows &r, const SendOrderPojo &o, const LocalMoney &money)
{
    using Row = LocalOrderRows::Row;
    // Part payments are listed only for this pay mode and only if the field has text.
    if (localText(o.payMode) != u"-2" || localText(o.partPaymentAmt).isEmpty())
        return;
    const std::optional<Json> parts = OrderDetailRows::decoded(o.partPaymentAmt, "part_payment_amt");
    if (!parts || !parts->is_array())
        return;
    double paid = 0;
    for (const Json &p : *parts) {
        const QString amount = localMember(p, "amount");
        // An amount that is not a number adds 0 to the sum, but its rows are still listed.
        paid += PrintFormat::parseNumber(amount).value_or(0);
        r.parts << Row {tr_("txt_amount_paid"), amount}
                << Row {tr_("payment_type"), localMember(p, "payment_mode_text")};
    }
    const std::optional<double> grand = PrintFormat::parseNumber(localText(o.grandTotal));
    // The amount due appears only with exactly one part and a readable grand total: 100 with one
    // part of 40 leaves 60, while two parts give no such row.
    if (parts->size() == 1 && grand)
        r.parts << Row {tr_("amount_due"), money.currency + PrintFormat::money(*grand - paid)};
}

} // namespace

LocalOrderRows LocalOrderRows::of(
    const SendOrderPojo &order, Kind kind, const QString &currency, const QString &rounding)
{
    LocalOrderRows r;
    const LocalMoney money {currency};
    addLocalTotals(r, order, kind, money, rounding);
    for (const SplitPojo &s : order.splitData.value_or(QList<SplitPojo>())) {
        // The mode's name is preferred; without one the stored payment mode itself is shown.
        const QString mode = JsonText::filled(s.paymentModeName) ? *s.paymentModeName : localText(s.paymentMode);
        r.splits << Row {tr_("txt_amount_paid"), money(localText(s.splitAmount))} << Row {tr_("payment_type"), mode};
    }
    addLocalParts(r, order, money);
    return r;
}
