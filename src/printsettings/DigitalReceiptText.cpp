/*
 * Turns an order or the day's figures into message text. For the whole bill one ReceiptLines
 * collector is handed through the header, the item lines and the payments, each adding rows in
 * print order, and is joined at the end. The short text and the appointment message fill the
 * placeholders of a template instead. Totals are taken from the order; only the quantity sum is
 * added up here. Absent values become empty text, and optional rows are left out by a test for
 * filled or for non-zero.
 */
#include "printsettings/DigitalReceiptText.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/InstallationSettings.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "catalog/RoundHelper.h"

#include <QLocale>

namespace {

const QString kReceiptTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString receiptValue(const OptText &t)
{
    return t.value_or(QString());
}

// A text that is no number counts 0.
double receiptNumber(const QString &text)
{
    return PrintFormat::parseNumber(text).value_or(0.0);
}

// Absent, empty, non-numeric and zero texts all answer false, so a charge stored as "0" leaves no
// row on the bill.
bool receiptNonZero(const OptText &t)
{
    return JsonText::filled(t) && receiptNumber(*t) != 0;
}

QString receiptMoney(const OptText &t)
{
    return PrintFormat::setFormat(receiptValue(t));
}

QString receiptField(const Json &obj, const char *key)
{
    return JsonText::get(obj, key, QString(), true);
}

// The lines of one text, each laid out by a fresh bill layout of the default width.
struct ReceiptLines {
    // The row helpers pad through this layout; fullBill also calls it directly for the refund
    // line.
    PrintFormat f;
    QStringList lines;

    // Goes past the layout, so the text keeps its own length and line breaks, as the addresses
    // need.
    void plain(const QString &text) { lines << text; }
    void row(const QString &left, const QString &right = {}) { lines << f.padLine2(left, right); }
    void item(const QString &name, const QString &qty = {}, const QString &amount = {})
    {
        // The third argument stays empty: a line here carries a name, a quantity and an amount.
        lines << f.padLine1(name, qty, QString(), amount);
    }
    void rule() { lines << f.divider(); }
    void centred(const QString &text) { lines << f.padLine4(text); }
    QString text() const { return lines.join(u'\n'); }
};

// The display token needs both the setting and a filled value; otherwise the order's own token is
// shown, which may be empty.
QString shownToken(const SendOrderPojo &o, const DigitalReceiptText::Settings &s)
{
    return s.allowDt && JsonText::filled(o.displayToken) ? *o.displayToken : receiptValue(o.token);
}

// Closes each block with a rule of its own. Optional blocks draw theirs only when they have
// printed something, so two rules never stand directly under each other.
void billHeader(ReceiptLines &b, const SendOrderPojo &o, const DigitalReceiptText::Settings &s)
{
    b.plain(s.brandname);
    b.plain(s.restaurantName);
    b.plain(s.restaurantAddress);
    if (!s.restaurantPhone.isEmpty())
        b.row(tr_("txt_phone") + u": "_qs + s.restaurantPhone);
    if (!s.gstno.isEmpty())
        b.row(s.gstno);
    b.rule();
    // The business types whose bills name the salesman, as the printed bill does.
    const bool salesman = s.type == u"2"_qs || s.type == u"4"_qs;
    b.row(tr_(salesman ? "txt_salesman" : "txt_order_by") + u": "_qs + s.username);
    b.row(receiptValue(o.orderTime));
    b.row(tr_("invoice_no") + u" # "_qs + receiptValue(o.orderNo));
    b.rule();
    if (JsonText::filled(o.payModeTxt))
        b.row(tr_("payment_by") + u" : "_qs + *o.payModeTxt);
    b.row(tr_("txt_token") + u" # "_qs + shownToken(o, s));
    b.rule();
    if (JsonText::filled(o.custName))
        b.row(tr_("txt_customer_name") + u' ' + *o.custName);
    if (JsonText::filled(o.custPhone))
        b.row(tr_("txt_customer_phone") + u' ' + *o.custPhone);
    // One rule serves name and phone together, and none is drawn when both are missing.
    if (JsonText::filled(o.custName) || JsonText::filled(o.custPhone))
        b.rule();
    for (const OptText &id : {o.custTaxId, o.txnId}) {
        if (JsonText::filled(id)) {
            b.row(*id);
            b.rule();
        }
    }
}

// Prints one order line and whatever hangs on it: modifiers, HSN number, and the parts of a combo
// or package. `withoutTax` picks the price for the line and for each modifier separately.
void billLine(ReceiptLines &b, const Order &line, bool withoutTax)
{
    QString name = receiptValue(line.dishnm);
    if (JsonText::filled(line.changeName))
        name += u" ("_qs + *line.changeName + u')';
    if (receiptNonZero(line.weight))
        name += u' ' + *line.weight + receiptValue(line.unitSortName);
    // An order line without a tax-free price falls back to its normal price rather than showing
    // none.
    const OptText &price = withoutTax && JsonText::filled(line.priceWithoutTax) ? line.priceWithoutTax : line.price;
    b.item(name, receiptValue(line.quantity), receiptMoney(price));
    // Structured modifiers win over the plain text in `prenm`, which is printed only when the list
    // is absent or empty; printing both could name a modifier twice.
    const QList<VarPojo> modifiers = line.preferencesData.value_or(QList<VarPojo>());
    if (!modifiers.isEmpty()) {
        for (const VarPojo &m : modifiers) {
            const OptText &amount = withoutTax && JsonText::filled(m.amountWt) ? m.amountWt : m.amount;
            // Quantity 2 of "Cheese" gives "    2 X Cheese-" and then the formatted amount; the
            // amount is part of the left text, and the right one holds only blanks.
            b.row(
                u"    "_qs + receiptValue(m.quantity) + u" X "_qs + receiptValue(m.name) + u'-' + receiptMoney(amount),
                u"   "_qs);
            b.plain(QString());
        }
    } else if (JsonText::filled(line.prenm)) {
        b.item(u"   "_qs + *line.prenm);
    }
    if (JsonText::filled(line.hsnNo))
        b.item(u"HSN.:"_qs + *line.hsnNo);
    // Both fields are comma-separated lists. "Soup,,Rice" gives two lines, since empty parts are
    // skipped, and an absent field gives none.
    for (const OptText &parts : {line.combo, line.package})
        for (const QString &part : receiptValue(parts).split(u',', Qt::SkipEmptyParts))
            b.item(part);
}

// Adds the payment rows from three independent sources: the split list, the part payments and the
// cash with its change. Each source without data adds nothing.
void billPayments(ReceiptLines &b, const SendOrderPojo &o)
{
    for (const SplitPojo &split : o.splitData.value_or(QList<SplitPojo>())) {
        b.row(tr_("txt_amount_paid"), receiptMoney(split.splitAmount));
        // The mode's name is used when the split carries a mode id, else the text in
        // `paymentMode`.
        b.row(tr_("payment_type"), receiptValue(split.paymentModeId ? split.paymentModeName : split.paymentMode));
    }
    // Part payments are kept as JSON text and are read only under pay mode "-2"; under another
    // mode the stored text is ignored.
    if (o.payMode == u"-2"_qs && JsonText::filled(o.partPaymentAmt)) {
        const QList<Json> parts = JsonText::mapsOfText(o.partPaymentAmt);
        for (const Json &part : parts) {
            b.row(tr_("txt_amount_paid"), PrintFormat::setFormat(receiptField(part, "amount")));
            b.row(tr_("payment_type"), receiptField(part, "payment_mode_text"));
        }
        // The due amount appears for exactly one part payment and never for status "4", which
        // fullBill marks as a refund. With parts of 100 and 50 there is no due row.
        if (parts.size() == 1 && o.orderStatus != u"4"_qs && JsonText::filled(o.partAmtDue))
            b.row(tr_("amount_due"), receiptMoney(o.partAmtDue));
    }
    // Both amounts must be non-zero: cash 500 with change 0 prints neither row, cash 500 with
    // change 20 prints both.
    if (receiptNonZero(o.cash) && receiptNonZero(o.returnCash)) {
        b.row(tr_("cash").toUpper(), receiptMoney(o.cash));
        b.row(tr_("txt_change").toUpper(), receiptMoney(o.returnCash));
    }
}

} // namespace

namespace DigitalReceiptText {

Settings Settings::load()
{
    Settings s;
    s.allowDt = KeyConst::retriveVal(SettingKey::AllowDisplayToken);
    s.brandname = KeyConst::retriveString(SettingKey::BrandName);
    s.waBill = KeyConst::retriveVal(SettingKey::WhatsAppBill);
    s.countrycode = KeyConst::retriveString(SettingKey::CountryCode);
    s.restaurantName = KeyConst::retriveString(SettingKey::RestaurantName);
    s.restaurantAddress = KeyConst::retriveString(SettingKey::RestaurantAddress);
    s.restaurantPhone = KeyConst::retriveString(SettingKey::RestaurantPhone);
    s.gstno = KeyConst::retriveString(SettingKey::GstNo);
    s.type = KeyConst::retriveString(SettingKey::BusinessType);
    s.username = KeyConst::retriveString(SettingKey::UserName);
    return s;
}

// Rows are added in the order they are read, so moving a block here moves it on the bill. The
// header comes first because the column titles belong under its last rule.
QString fullBill(const SendOrderPojo &o, const Settings &s, const QString &showPriceWt)
{
    // Only the exact text "true" switches to prices without tax; an empty text keeps the normal
    // prices.
    const bool withoutTax = showPriceWt == u"true"_qs;
    ReceiptLines b;
    billHeader(b, o, s);
    b.item(tr_("item"), tr_("txt_qty"), tr_("txt_amount"));
    b.rule();
    const QList<Order> lines = o.order.value_or(QList<Order>());
    double quantity = 0;
    for (const Order &line : lines) {
        billLine(b, line, withoutTax);
        quantity += receiptNumber(receiptValue(line.quantity));
    }
    b.rule();
    // The first figure counts order lines and the second adds their quantities: lines of 2 and 1.5
    // give 2 items and a quantity of 3.5.
    b.row(tr_("txt_items") + u':' + QString::number(lines.size()), tr_("txt_qty") + u':' + QString::number(quantity));
    b.rule();

    b.row(tr_("txt_subtotal").toUpper(), receiptMoney(o.totalAmt));
    // Tax rows are printed even at zero value, unlike the service, packaging and delivery charges
    // below. A rate of 2.5 shows as "@2.5%" after the tax's name.
    for (const Tax &tax : o.taxes.value_or(QList<Tax>()))
        b.row(receiptValue(tax.taxName) + u" @"_qs + receiptValue(tax.taxPer) + u'%', receiptMoney(tax.taxValue));
    if (receiptNonZero(o.serviceCharge))
        b.row(KeyConst::retriveString(SettingKey::CustomServiceCharge), receiptMoney(o.serviceCharge));
    // The charges the printed bill shows, so the text's rows add up to its total as well.
    if (receiptNonZero(o.packagingCharge))
        b.row(tr_("txt_packaging_charge"), receiptMoney(o.packagingCharge));
    if (receiptNonZero(o.deliveryCharge))
        b.row(tr_("delivery_charges"), receiptMoney(o.deliveryCharge));
    // Extra charges come as JSON text. The label is read from "payment_mode_name", the key these
    // entries use for a charge's name.
    for (const Json &charge : JsonText::mapsOfText(o.extraCharges))
        b.row(receiptField(charge, "payment_mode_name") + u" @"_qs + receiptField(charge, "charges_per") + u'%',
            PrintFormat::setFormat(receiptField(charge, "charges_value")));
    // The rounding is taken out of its JSON first, so the zero test sees the bare figure; its row
    // has no label.
    const QString rounding = RoundHelper::extractRoundJSON(receiptValue(o.roundingJson));
    if (receiptNonZero(rounding))
        b.row(QString(), PrintFormat::setFormat(rounding));
    // Amount and discount come from one call so that the two rows belong together. They are
    // numbers, not stored texts, hence money() in place of setFormat().
    const MoneyFigures::BillDiscount shown = o.billDiscount();
    b.row(tr_("txt_amount"), PrintFormat::money(shown.amount));
    if (shown.discount != 0)
        b.row(tr_("txt_discount"), PrintFormat::money(shown.discount));
    b.row(tr_("txt_total").toUpper(), receiptMoney(o.grandTotal));
    if (o.orderStatus == u"4"_qs)
        b.plain(b.f.padLine3(tr_("refund"), QString()));

    billPayments(b, o);
    if (JsonText::filled(o.walletBal))
        b.row(KeyConst::retriveString(SettingKey::WalletName) + tr_("txt_balance") + u": "_qs
            + receiptMoney(o.walletBal));
    if (JsonText::filled(o.custAddress)) {
        b.plain(tr_("delivery_address"));
        b.plain(*o.custAddress);
    }
    b.rule();
    // A footer from the settings replaces both default closing lines, not just one of them.
    const QString footer = KeyConst::retriveString(SettingKey::ReceiptFooter);
    if (!footer.isEmpty()) {
        b.centred(footer);
    } else {
        b.centred(tr_("txt_thanku"));
        b.centred(tr_("txt_visitagain"));
    }
    b.row(tr_("txt_powered_by") + u' ' + KeyConst::retriveString(SettingKey::FooterPhone));
    return b.text();
}

// Picks a template by loyalty points, fills it and puts the link on a line of its own.
QString shortText(const SendOrderPojo &o, const Settings &s)
{
    QString orderNo = receiptValue(o.orderNo);
    // Order 15 with display token 7 reads "15, TOKEN:7".
    if (s.allowDt && JsonText::filled(o.displayToken))
        orderNo += u", TOKEN:"_qs + *o.displayToken;
    QString points = receiptField(JsonText::mapOfText(o.redeemPoints), "redeem_points");
    // Points of zero, below zero or not numeric are cleared, and the empty text then selects the
    // template without loyalty points.
    if (PrintFormat::parseNumber(points).value_or(0) <= 0)
        points.clear();
    QString text = points.isEmpty() ? AppConst::sendBillFormat : AppConst::sendBillFormat_loyalty;
    // Replaces the first occurrence only and skips a placeholder the template lacks. The position
    // is searched anew on each call, because earlier values shift the text. `text` is a copy, so
    // the shared template stays as it is.
    const auto fill = [&text](const QString &placeholder, const QString &value) {
        const qsizetype at = text.indexOf(placeholder);
        if (at >= 0)
            text.replace(at, placeholder.size(), value);
    };
    if (!points.isEmpty())
        fill(u"{{loyalty_points}}"_qs, points);
    fill(u"{{brandname}}"_qs, s.brandname);
    fill(u"{{order_no}}"_qs, orderNo);
    fill(u"{{amount}}"_qs, receiptValue(o.grandTotal));
    return text + u'\n' + receiptLink(linkId(o.orderTimestamp, o.orderTime));
}

QString appointmentText(const SendOrderPojo &o, const Settings &s)
{
    const QString time = receiptValue(JsonText::filled(o.deliveryPickTime) ? o.deliveryPickTime : o.orderTime);
    const QDateTime at = QDateTime::fromString(time, kReceiptTimeFormat);
    // The C locale keeps day and month names English whatever the app's language: 18:30 shows as
    // "06:30 PM". A time that cannot be parsed is shown as stored.
    const QString shown = at.isValid() ? QLocale::c().toString(at, QStringLiteral("hh:mm AP ddd dd, MMM yyyy")) : time;
    QString text = tr_("share_appointment_msg");
    text.replace(u"{{custnm}}"_qs, receiptValue(o.custName));
    text.replace(u"{{brandnm}}"_qs, s.brandname);
    text.replace(u"{{app_date}}"_qs, shown);
    return text;
}

// Takes the time from the caller and prints it only along with the location rows. The opening,
// closing, sales and cash rows appear even when their figures are absent.
QString balanceSummary(const BalancePojo &day, const QVariantMap &extra, const Settings &s, const QDateTime &now)
{
    ReceiptLines b;
    b.row(s.brandname);
    if (KeyConst::retriveVal(SettingKey::PrintLocation)) {
        b.row(s.restaurantName);
        b.row(s.username);
        b.row(now.toString(kReceiptTimeFormat));
    }
    b.row(tr_("opening_time") + u':' + receiptValue(day.opTime));
    b.row(tr_("closing_time") + u':' + receiptValue(day.currentTime));
    b.row(tr_("txt_opening_balance"), receiptMoney(day.openingBalance));
    b.row(tr_("txt_closing_balance"), receiptMoney(day.closingBalance));
    for (const PayModeSale &sale : day.payModeSales.value_or(QList<PayModeSale>()))
        b.row(receiptValue(sale.type), receiptMoney(sale.sales));
    b.row(tr_("total_sales"), receiptMoney(day.totalSales));
    b.row(tr_("txt_cash_in").toUpper(), receiptMoney(day.cashIn));
    b.row(tr_("txt_cash_out").toUpper(), receiptMoney(day.cashOut));
    const auto extraText = [&extra](const char *key) { return extra.value(QLatin1String(key)).toString(); };
    const std::pair<const char *, const char *> amounts[] {
        {"expected_cash", "expected"}, {"actual_cash", "actual"}, {"txt_difference", "diffamt"}};
    // The array's order is the print order. Only empty values are skipped, so a difference of "0"
    // is still printed.
    for (const auto &[label, key] : amounts)
        if (!extraText(key).isEmpty())
            b.row(tr_(label), PrintFormat::setFormat(extraText(key)));
    if (!extraText("comment").isEmpty())
        b.row(tr_("txt_comment"), extraText("comment"));
    b.row(tr_("txt_powered_by") + u' ' + KeyConst::retriveString(SettingKey::FooterPhone));
    return b.text();
}

QString linkId(const OptText &timestamp, const OptText &orderTime)
{
    if (JsonText::filled(timestamp))
        return *timestamp;
    // The text holds whole seconds, so an id derived this way ends in 000: five seconds after the
    // epoch gives "5000".
    const QDateTime at = QDateTime::fromString(receiptValue(orderTime), kReceiptTimeFormat);
    return at.isValid() ? QString::number(at.toMSecsSinceEpoch()) : QString();
}

QString receiptLink(const QString &id)
{
    // The slash is added here, so the configured address must not end in one. An empty id leaves
    // the link ending in "/receipt/".
    return InstallationSettings::instance().receiptSiteUrl + u"/receipt/"_qs + id;
}

} // namespace DigitalReceiptText
