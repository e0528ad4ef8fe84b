#include "orderentry/CartTotals.h"

#include "core/Json.h"
#include "core/PrintFormat.h"

#include <QDebug>
#include <QStringList>
#include <algorithm>

namespace {

const QString cartMembershipOffer = QStringLiteral("membership_card_wise");

// A map's member as text; missing and null give "".
QString cartOfferText(const Json &map, const char *key)
{
    return JsonText::get(map, key, QString(), true);
}

} // namespace

// The members of an offer text that the totals read; the same offer on many lines is read once.
struct CartTotals::OfferText {
    bool isMap = false;
    QString type;
    QString discountType;
    QString percentage;
    QString amount;
    QString id;
    QString name;
};

// What a row's offer text means for its totals.
struct CartTotals::RowOffer {
    bool applicable = true; // the row's discount counts
    double percent = 0; // lowers the row's tax
    bool listed = false; // the offer goes into offerId and offerName
    QString id;
    QString name;
};

double CartTotals::numberOf(const OptText &text)
{
    return text ? PrintFormat::parseNumber(*text).value_or(0) : 0;
}

CartTotals CartTotals::compute(const QList<DishOrderPojo *> &rows, const Options &options)
{
    CartTotals t;
    t.totalItems = int(rows.size());
    QList<double> taxSums;
    OfferTexts offers;
    double discount = 0;
    for (DishOrderPojo *row : rows) {
        const double rateSum = numberOf(row->tot_tax);
        const int qty = int(numberOf(row->qty));
        if (options.cardRun)
            applyCardOffer(*row, qty, options);
        const RowOffer offer = readOffer(*row, options, offers);
        t.totalQty += qty;

        const double price = numberOf(row->price);
        // "." is no price either.
        const bool hasPriceWt = JsonText::filled(row->price_without_tax) && *row->price_without_tax != u"."_qs;
        const double priceWt = hasPriceWt ? numberOf(row->price_without_tax) : price;

        double rowTax = numberOf(row->tax_amt) * qty;
        // An offer above the price takes the tax away, never below nothing.
        if (offer.percent > 0 && rowTax > 0)
            rowTax -= std::min(offer.percent, 100.0) * rowTax / 100;

        // A line read back from a table order already holds its line total.
        const bool newRow = row->isnew == true;
        t.grandTotal += newRow ? qty * price : price;
        if (hasPriceWt && row->taxlist && !row->taxlist->isEmpty()) {
            t.subTotal += newRow ? qty * priceWt : priceWt;
            t.addTaxes(*row, rowTax, rateSum, newRow, options.dineinOnline, taxSums);
        } else {
            t.subTotal += newRow ? qty * price : price;
        }

        if (offer.applicable && JsonText::filled(row->tot_disc)) {
            const double lineDiscount = numberOf(row->tot_disc);
            if (lineDiscount > 0)
                discount += lineDiscount;
        }
        if (offer.listed)
            t.listOffer(offer.id, offer.name);
        if (row->packageflag == u"true"_qs)
            t.isPackExist = true;
    }
    for (qsizetype i = 0; i < t.taxList.size(); ++i)
        t.taxList[i].tax_value = JsonText::number(taxSums.at(i));
    t.takeDiscount(discount);
    return t;
}

void CartTotals::applyCardOffer(DishOrderPojo &row, int qty, const Options &options)
{
    if (!options.membershipDish)
        return;
    const DishPojo dish = options.membershipDish(row.dishid.value_or(QString()));
    if (!JsonText::filled(dish.offers))
        return;
    const std::optional<Json> offer = JsonText::parse(*dish.offers);
    if (!offer || !offer->is_object() || cartOfferText(*offer, "type") != cartMembershipOffer)
        return;
    row.offer = dish.offers;
    if (JsonText::filled(dish.discountAmount)) {
        const double cardDiscount = std::min(qty * numberOf(dish.discountAmount), qty * numberOf(row.price));
        row.tot_disc = PrintFormat::setFormat(JsonText::number(cardDiscount));
    }
}

CartTotals::OfferText CartTotals::parseOffer(const QString &text)
{
    OfferText o;
    const std::optional<Json> parsed = JsonText::parse(text);
    if (!parsed || !parsed->is_object()) {
        // The free line of a complimentary offer carries only the offer's id.
        qInfo().noquote() << "a cart line's offer is not a map; the line counts without one:" << text;
        return o;
    }
    const Json &map = *parsed;
    o.isMap = true;
    o.type = cartOfferText(map, "type");
    o.discountType = cartOfferText(map, "discount_type");
    o.percentage = cartOfferText(map, "discount_percentage");
    o.amount = cartOfferText(map, "discount_amt");
    o.id = cartOfferText(map, "id");
    o.name = cartOfferText(map, "name");
    return o;
}

CartTotals::RowOffer CartTotals::readOffer(const DishOrderPojo &row, const Options &options, OfferTexts &seen)
{
    RowOffer o;
    OfferTexts::const_iterator text = seen.constEnd();
    if (JsonText::filled(row.offer)) {
        text = seen.constFind(*row.offer);
        if (text == seen.constEnd())
            text = seen.insert(*row.offer, parseOffer(*row.offer));
    }
    if (text == seen.constEnd() || !text->isMap) {
        const double percent = numberOf(row.discper);
        o.percent = percent > 0 ? percent : 0;
        return o;
    }
    o.applicable = options.cardRun || text->type != cartMembershipOffer;
    if (!o.applicable)
        return o;
    if (text->discountType == u"percentage"_qs) {
        o.percent = numberOf(text->percentage);
    } else if (text->discountType == u"amount"_qs) {
        const double price = numberOf(row.price);
        // A free row has no per cent to give.
        o.percent = price != 0 ? numberOf(text->amount) * 100 / price : 0;
    } else if (text->discountType == u"bogo"_qs) {
        // The units a buy-and-get offer gives free carry no tax: the row's tax falls with the
        // share of it that is not charged, a share of the price the discount was worked on.
        const OptText &price
            = options.discountWithoutTax && JsonText::filled(row.price_without_tax) ? row.price_without_tax : row.price;
        const double amount = row.isnew == true ? numberOf(row.qty) * numberOf(price) : numberOf(price);
        o.percent = amount > 0 ? std::clamp(numberOf(row.tot_disc) * 100 / amount, 0.0, 100.0) : 0;
    }
    o.listed = true;
    o.id = text->id;
    o.name = text->name;
    return o;
}

void CartTotals::addTaxes(
    DishOrderPojo &row, double rowTax, double rateSum, bool newRow, bool dineinOnline, QList<double> &taxSums)
{
    for (TaxData &tax : *row.taxlist) {
        double share = 0;
        if (newRow || !dineinOnline)
            share = rateSum != 0 ? rowTax * numberOf(tax.value) / rateSum : 0;
        else
            share = numberOf(tax.taxAmount); // the service's lines carry the amount itself
        tax.taxValue = JsonText::number(share);
        qsizetype seen = -1;
        for (qsizetype i = 0; i < taxList.size(); ++i) {
            if (taxList.at(i).tax_id == tax.id) {
                seen = i;
                break;
            }
        }
        if (seen < 0) {
            taxList.append(TaxInvoicePojo {.tax_id = tax.id, .tax_name = tax.text, .tax_per = tax.value});
            taxSums.append(share);
        } else {
            taxSums[seen] += share;
        }
    }
}

void CartTotals::listOffer(const QString &id, const QString &name)
{
    // An offer without an id has nothing to be named by on the order.
    if (id.isEmpty())
        return;
    mergeOffer(offerId, offerName, id, name);
}

void CartTotals::mergeOffer(QString &ids, QString &names, const QString &id, const QString &name)
{
    if (ids.isEmpty()) {
        ids = id;
        names = name;
    } else if (!ids.split(u',').contains(id)) {
        ids += u',' + id;
        names += u',' + name;
    }
}

void CartTotals::takeDiscount(double discount)
{
    if (discount <= 0) {
        itemDisc = QStringLiteral("0");
        setItemOffer = false;
        return;
    }
    // The discounts never take the bill below nothing.
    const double shown = std::min(discount, grandTotal);
    grandTotal = discount > grandTotal ? 0 : grandTotal - discount;
    itemDisc = PrintFormat::setFormat(JsonText::number(shown));
    setItemOffer = true;
}
