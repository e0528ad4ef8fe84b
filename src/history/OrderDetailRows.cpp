/*
 * Turns an order into the label and value texts of the detail screen. of() fills the header fields
 * itself and leaves the totals, part payments and refund to helpers that append to the same
 * result. Fields holding JSON text go through decoded(), and a field that does not parse costs
 * only its own rows. While the totals are listed, a running sum of the rows other than the
 * discount is kept, so that the discount can at the end be matched to the grand total.
 */
#include "history/OrderDetailRows.h"

#include "catalog/DBPaymentType.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/MoneyFigures.h"
#include "core/OutletHelper.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

namespace {

QString rowText(const OptText &t)
{
    return t.value_or(QString());
}

// A member of a decoded object as text; numbers as their text form.
QString memberText(const Json &obj, const char *key)
{
    // A value that is no object, a missing key and a JSON null all give empty text, so callers
    // need no checks of their own.
    return obj.is_object() && obj.contains(key) && !obj.at(key).is_null() ? JsonText::text(obj.at(key)) : QString();
}

// "label: value". A label whose text already ends in a colon keeps only its own.
QString labelled(const char *key, const QString &value)
{
    QString label = tr_(key);
    // Translations may end in a plain or a full-width colon; both are stripped, repeated ones too,
    // so "Guests:" with the value 4 reads "Guests: 4".
    while (label.endsWith(u':') || label.endsWith(u'\uFF1A'))
        label.chop(1);
    return label + QStringLiteral(": ") + value;
}

// Customer app orders are not counted here, unlike in the action rules, so they show neither a
// channel number nor a platform pay mode.
bool isPlatform(const Order_DetailPojo &o)
{
    const QString type = rowText(o.order_type);
    return type == u"urban_piper" || type == u"werafood";
}

struct Money {
    QString currency;
    QString operator()(const QString &amount) const { return currency + PrintFormat::setFormat(amount); }
};

// What the rows other than the discount add up to, in money; unknown once one is no number.
struct RowsSum {
    double rest = 0;
    bool known = true;
    void add(const QString &amount, double sign = 1)
    {
        // One unreadable amount clears `known` for the rest of the run. It adds nothing to `rest`,
        // which from then on is not used to correct the discount.
        const std::optional<double> v = MoneyFigures::finiteNumber(amount);
        known = known && v;
        rest += v ? sign * MoneyFigures::value(*v) : 0;
    }
};

// Appends the rows in display order and adds each amount except the discount and the grand total
// to `sum`. A row added here later must be added to `sum` too, or the discount shown will be
// worked out from an incomplete figure.
void addTotals(OrderDetailRows &r, const Order_DetailPojo &o, const Money &money, const QString &rounding)
{
    using Row = OrderDetailRows::Row;
    RowsSum sum;
    r.totals << Row {tr_("txt_subtotal"), money(rowText(o.amount))};
    sum.add(rowText(o.amount));
    for (const Tax &t : o.taxes_data.value_or(QList<Tax>())) {
        r.totals << Row {
            rowText(t.taxName) + u'(' + rowText(t.taxPer) + QStringLiteral("%)"), money(rowText(t.taxValue))};
        sum.add(rowText(t.taxValue));
    }
    if (JsonText::filled(o.extra_charges)) {
        // Charges that do not parse, or that are no array, give no rows and leave `sum` as it is.
        const std::optional<Json> charges = OrderDetailRows::decoded(o.extra_charges, "extra_charges");
        if (charges && charges->is_array())
            for (const Json &c : *charges) {
                r.totals << Row {
                    memberText(c, "payment_mode_name") + u'(' + memberText(c, "charges_per") + QStringLiteral("%)"),
                    money(memberText(c, "charges_value"))};
                sum.add(memberText(c, "charges_value"));
            }
    }
    if (!rowText(o.packaging_charge).isEmpty()) {
        r.totals << Row {tr_("txt_packaging_charge"), money(*o.packaging_charge)};
        sum.add(*o.packaging_charge);
    }
    if (!rowText(o.delivery_charge).isEmpty()) {
        r.totals << Row {tr_("delivery_charges"), money(*o.delivery_charge)};
        sum.add(*o.delivery_charge);
    }
    // The discount row is remembered by index rather than by reference, because later appends can
    // move the list's storage. It stays -1 when no discount row is added, which turns off the
    // correction at the end.
    qsizetype discountRow = -1;
    double discountValue = 0;
    const QString discount = rowText(o.discount);
    if (!discount.isEmpty() && discount != u"0") {
        const std::optional<Json> d = OrderDetailRows::decoded(o.discount, "discount");
        const QString amount = d ? memberText(*d, "discount_amount") : QString();
        const std::optional<double> value = PrintFormat::parseNumber(amount);
        // Only an amount above zero gets a row. The discount is kept out of `sum`, since `sum` is
        // what the discount is later worked out against.
        if (value && *value > 0) {
            QString label = tr_("txt_discount");
            if (!rowText(o.offer_name).isEmpty())
                label += QStringLiteral("\n(") + *o.offer_name + u')';
            discountRow = r.totals.size();
            discountValue = *value;
            r.totals << Row {label, money(amount)};
        }
    }
    // The service sends the charge with every order; a missing one reads "null".
    const QString service = rowText(o.service_charge);
    const std::optional<double> serviceValue = PrintFormat::parseNumber(service);
    // Zero in other spellings, such as 0.00, hides the row as well, while a text that is no number
    // is still shown.
    if (!service.isEmpty() && service != u"null" && !(serviceValue && *serviceValue == 0)) {
        r.totals << Row {tr_("service_charge"), money(service)};
        sum.add(service);
    }
    if (!rounding.isEmpty()) {
        r.totals << Row {tr_("cash_rounding"), money(rounding)};
        sum.add(rounding);
    }
    if (JsonText::filled(o.redeem_points)) {
        if (const std::optional<Json> p = OrderDetailRows::decoded(o.redeem_points, "redeem_points");
            p && p->is_object()) {
            r.totals << Row {tr_("redeem_point") + u'(' + memberText(*p, "redeem_points") + u')',
                money(memberText(*p, "redeem_amount")),
                u'(' + memberText(*p, "points_per_one_currency") + u' ' + tr_("txt_points") + QStringLiteral("=1)")};
            // Redeemed points lower the bill, so they count negatively: a subtotal of 100, a tax
            // of 5 and 10 redeemed leave a rest of 95.
            sum.add(memberText(*p, "redeem_amount"), -1);
        }
    }
    if (JsonText::filled(o.tip)) {
        const std::optional<Json> tip = OrderDetailRows::decoded(o.tip, "tip");
        if (tip && tip->is_object() && tip->contains("tip_amount")) {
            r.totals << Row {tr_("txt_tip"), money(memberText(*tip, "tip_amount"))};
            sum.add(memberText(*tip, "tip_amount"));
        }
    }
    const std::optional<double> grand = MoneyFigures::finiteNumber(o.grand_total);
    // This has to come after the last sum.add, when the rest is complete. It needs a discount row,
    // readable amounts throughout and a readable grand total; otherwise the stored discount stays
    // as first written. Only the value of the row is replaced, so its label and offer name remain.
    if (discountRow >= 0 && sum.known && grand) {
        const double shown = MoneyFigures::billDiscount(*grand, discountValue, sum.rest).discount;
        if (shown != discountValue)
            r.totals[discountRow].value = money.currency + PrintFormat::money(shown);
    }
    r.totals << Row {tr_("txt_grand_total"), money(rowText(o.grand_total))};
}

// Lists an amount and a pay type row for each part and adds the amounts up in paidSum. An amount
// that is no number still gets its rows but counts as 0.
void addParts(OrderDetailRows &r, const Order_DetailPojo &o, const Money &money)
{
    using Row = OrderDetailRows::Row;
    const std::optional<Json> parts = OrderDetailRows::decoded(o.part_payment_amt, "part_payment_amt");
    if (!parts || !parts->is_array())
        return;
    for (const Json &p : *parts) {
        const QString amount = memberText(p, "amount");
        r.paidSum += PrintFormat::parseNumber(amount).value_or(0);
        r.parts << Row {tr_("txt_amount_paid"), money(amount)}
                << Row {tr_("payment_type"), memberText(p, "payment_mode_text")};
    }
    // The amount due is shown only beside a single part: a grand total of 50 with one part of 20
    // gives 30. With two or more parts, or an unreadable grand total, the row is left out.
    const std::optional<double> grand = PrintFormat::parseNumber(rowText(o.grand_total));
    if (parts->size() == 1 && grand)
        r.parts << Row {tr_("amount_due"), money.currency + PrintFormat::money(*grand - r.paidSum)};
}

// The pay mode a refund went by, by its name: the wallet's, a stored pay type's, else its id.
QString refundModeName(const QString &id)
{
    const QString name = id == u"-6" ? KeyConst::retriveString(SettingKey::WalletName) : DBPaymentType::getName(id);
    return name.isEmpty() ? id : name;
}

void addRefund(OrderDetailRows &r, const Order_DetailPojo &o, const Money &money)
{
    using Row = OrderDetailRows::Row;
    // Without a readable amount above zero there is no refund block at all, even when a refund pay
    // mode is stored.
    const std::optional<double> amount = MoneyFigures::finiteNumber(rowText(o.refund_amount));
    if (!amount || *amount <= 0)
        return;
    r.refund << Row {tr_("refund_amt"), money.currency + PrintFormat::money(*amount)};
    const QString mode = rowText(o.refund_amt_pay_mode);
    if (!mode.isEmpty() && mode != u"null")
        r.refund << Row {tr_("refund_payment_type"), refundModeName(mode)};
}

} // namespace

std::optional<Json> OrderDetailRows::decoded(const OptText &text, const char *what)
{
    std::optional<Json> value = JsonText::parse(rowText(text));
    // At most the first 200 characters of the text are logged, which keeps a long field from
    // flooding the log.
    if (!value)
        AppConst::printLog(QVariant(
            QStringLiteral("order detail: %1 does not read: %2").arg(QLatin1String(what), rowText(text).left(200))));
    return value;
}

OrderDetailRows OrderDetailRows::of(const Order_DetailPojo &o, const QString &currency, const QString &rounding)
{
    const Money money {currency};
    OrderDetailRows r;
    r.number = tr_("_no") + QStringLiteral(" #") + rowText(o.order_no);
    if (!rowText(o.display_token).isEmpty())
        r.number += u'(' + *o.display_token + u')';
    if (isPlatform(o)) {
        if (!rowText(o.channel_order_id).isEmpty())
            r.channel = tr_("channel_order_no") + QStringLiteral(".:") + *o.channel_order_id;
        r.platformPayMode = rowText(o.payment_mode);
    }
    // An order without a table name falls back to its sitting.
    r.place = rowText(o.table_name).isEmpty() ? rowText(o.sitting) : *o.table_name;
    r.status = OutletHelper::getOrderStatusTxt(rowText(o.status));
    const QString people = rowText(o.no_of_people);
    // Both "0" and the text "null" stand for no head count, so neither gets a line.
    if (!people.isEmpty() && people != u"0" && people != u"null")
        r.people = labelled("no_of_people", people);

    addTotals(r, o, money, rounding);
    r.imageUrl = rowText(o.item_album_img_url);
    for (const SplitPojo &s : o.split_data.value_or(QList<SplitPojo>())) {
        // The stored name of the pay mode is preferred; without one its raw mode text is shown.
        // Each split gives two rows, the amount and then the mode.
        const QString mode = JsonText::filled(s.paymentModeName) ? *s.paymentModeName : rowText(s.paymentMode);
        r.splits << Row {tr_("txt_amount_paid"), money(rowText(s.splitAmount))} << Row {tr_("payment_type"), mode};
    }
    if (!rowText(o.driver_name).isEmpty())
        r.rider << Row {tr_("driver_name"), *o.driver_name};
    const std::pair<const char *, OptText> about[]
        = {{"txt_customer_name", o.cust_name}, {"txt_customer_phone", o.cust_phone},
            {"start_datetime", o.appointment_start_time}, {"end_datetime", o.appointment_end_time}};
    // A text that is not empty is certainly present, which is why the optional can be dereferenced
    // after this test. The same pattern is used throughout this function.
    for (const auto &[key, value] : about)
        if (!rowText(value).isEmpty())
            r.about << labelled(key, *value);
    // The address is listed for delivery orders only; other orders leave it out even when one is
    // stored.
    if (rowText(o.delivery_type) == u"delivery" && !rowText(o.cust_address).isEmpty())
        r.about << tr_("delivery_address") + u'\n' + *o.cust_address;
    // The two status tests exclude each other, so an order shows part payments or a refund, never
    // both. Part payments also need pay mode -2 and a stored text to decode.
    if (rowText(o.pay_mode) == u"-2" && !rowText(o.part_payment_amt).isEmpty() && rowText(o.status) != u"4")
        addParts(r, o, money);
    if (rowText(o.status) == u"4")
        addRefund(r, o, money);
    return r;
}
