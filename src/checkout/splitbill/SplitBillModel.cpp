/*
 * Keeps the division of an order's lines into parts and works out what each part costs. Parts and
 * the paid set hold positions into one line list that stays unchanged between calls to setLines,
 * so a line's owner is found by searching the parts. Start with setLines, then setOrder and
 * setOffer, whose percents and offer feed the sums. The amount on screen and the records to be
 * paid both go through totals into totalsOf, so they cannot differ. A figure that must parse and
 * does not makes the whole sum fail, with the reason in the error text.
 */
#include "checkout/splitbill/SplitBillModel.h"

#include "core/Json.h"
#include "core/MoneyFigures.h"
#include "core/PrintFormat.h"

#include <algorithm>

namespace {

// A text that must be a number; records the first one that is not.
std::optional<double> splitNumber(const OptText &text, const char *what, QString *error)
{
    const std::optional<double> v = PrintFormat::parseNumber(text.value_or(QString()));
    // The text is written just while it is empty, so the first failure stays; pass in an empty
    // string to get a message.
    if (!v && error && error->isEmpty())
        *error = QStringLiteral("%1 is not a number: \"%2\"").arg(QLatin1String(what), text.value_or(QString()));
    return v;
}

// An empty text counts as 0.
std::optional<double> splitNumberOrZero(const OptText &text, const char *what, QString *error)
{
    if (!JsonText::filled(text))
        return 0.0;
    return splitNumber(text, what, error);
}

// A number above zero, or 0 for anything else.
double splitPositive(const OptText &text)
{
    // Unreadable and negative texts both end as 0, with no error reported.
    const double v = PrintFormat::parseNumber(text.value_or(QString())).value_or(0);
    return v > 0 ? v : 0;
}

// The line's own discount percent, from its offer when it has one.
std::optional<double> splitLinePercent(const DishOrderPojo &line, QString *error)
{
    // Without an offer a bad percent quietly counts as 0, while a bad figure inside an offer fails
    // the part.
    if (!JsonText::filled(line.offer))
        return splitPositive(line.discper);
    const std::optional<Json> offer = JsonText::parse(*line.offer);
    if (!offer || !offer->is_object()) {
        if (error && error->isEmpty())
            *error = QStringLiteral("the line's offer cannot be read");
        // An unreadable offer is a failure, not "no discount": the part would otherwise be charged
        // too much unnoticed.
        return std::nullopt;
    }
    const QString type = JsonText::get(*offer, "discount_type", QString(), true);
    if (type == u"percentage" && offer->contains("discount_percentage")) {
        const QString p = JsonText::get(*offer, "discount_percentage", QString(), true);
        return p.isEmpty() ? std::optional<double>(0) : splitNumber(p, "discount_percentage", error);
    }
    if (type == u"amount" && offer->contains("discount_amt")) {
        const QString a = JsonText::get(*offer, "discount_amt", QString(), true);
        if (!a.isEmpty()) {
            const std::optional<double> amount = splitNumber(a, "discount_amt", error);
            const std::optional<double> price = splitNumber(line.price, "price", error);
            if (!amount || !price)
                return std::nullopt;
            // The amount becomes a percent of the line's price: 20 off a price of 200 is 20 * 100
            // / 200 = 10. A price of 0 gives 0 instead of a division by zero.
            return *price == 0 ? 0 : *amount * 100 / *price;
        }
    }
    // Reached for an unknown type, a type without its figure, and an empty amount.
    return 0.0;
}

} // namespace

void SplitBillModel::setLines(QList<DishOrderPojo> lines)
{
    m_lines = std::move(lines);
    // One empty part has to exist at all times, because m_parts is read at m_current without a
    // check.
    m_parts = {{}};
    m_paid.clear();
    m_current = 0;
}

void SplitBillModel::setOrder(const OfflineOrder &row, const QString &grand)
{
    // Cleared first, so that a row without these columns does not keep the percents of an earlier
    // order.
    m_servicePercent = 0;
    m_orderPercent = 0;
    if (JsonText::filled(row.service_charge)) {
        const std::optional<double> charge = PrintFormat::parseNumber(*row.service_charge);
        const std::optional<double> total = PrintFormat::parseNumber(grand);
        // The charge is kept as a percent so that each part bears its share: 50 on a total of 1000
        // is 5 percent. A missing, unreadable or zero total leaves it at 0.
        if (charge && total && *total != 0)
            m_servicePercent = *charge * 100 / *total;
    }
    if (JsonText::filled(row.order_discount) && *row.order_discount != u"0") {
        const std::optional<Json> d = JsonText::parse(*row.order_discount);
        if (d && d->is_object() && d->contains("discount_per"))
            m_orderPercent = PrintFormat::parseNumber(JsonText::get(*d, "discount_per", QString(), true)).value_or(0);
    }
}

int SplitBillModel::owner(int position) const
{
    // The first hit is the sole one, since toggle does not add a line that another part holds.
    for (int i = 0; i < m_parts.size(); ++i)
        if (m_parts.at(i).contains(position))
            return i;
    return -1;
}

bool SplitBillModel::toggle(int position)
{
    if (position < 0 || position >= m_lines.size() || m_paid.contains(position))
        return false;
    const int at = owner(position);
    if (at == -1) {
        m_parts[m_current].append(position);
        return true;
    }
    if (at != m_current)
        return false;
    // The other positions keep their selection order, which is the order of the items and names in
    // the record.
    m_parts[m_current].removeOne(position);
    return true;
}

SplitBillModel::Added SplitBillModel::addSplit()
{
    // There may be as many parts as unpaid lines: with 3 open lines a third part is added and a
    // fourth refused.
    if (m_parts.size() >= openLineCount())
        return Added::TooMany;
    m_parts.append(QList<int> {});
    // The new part becomes current, so the next taps fill it.
    m_current = int(m_parts.size()) - 1;
    return Added::Added;
}

void SplitBillModel::removeSplit()
{
    if (m_parts.size() < 2)
        return;
    // Dropping the list is enough to free its lines, as ownership is stored nowhere else.
    m_parts.removeAt(m_current);
    m_current = 0;
}

bool SplitBillModel::selectPart(int part)
{
    if (part == m_current || part < 0 || part >= m_parts.size())
        return false;
    m_current = part;
    return true;
}

bool SplitBillModel::everyPartEmpty() const
{
    for (const QList<int> &p : m_parts)
        if (!p.isEmpty())
            return false;
    return true;
}

std::optional<double> SplitBillModel::currentAmount(QString *error) const
{
    const QList<int> &p = m_parts.at(m_current);
    // Answered before the offer is read, so an offer with an unreadable minimum does not turn an
    // empty part into an error.
    if (p.isEmpty())
        return 0.0;
    // The amount shown is the one the part is charged.
    const std::optional<SplitTotals> t = totals(p, error);
    if (!t)
        return std::nullopt;
    return t->grand();
}

std::optional<SplitTotals> SplitBillModel::totals(const QList<int> &positions, QString *error) const
{
    QList<DishOrderPojo> lines;
    // The positions are not checked here; they must lie within m_lines, as those accepted by
    // toggle do.
    for (int p : positions)
        lines << m_lines.at(p);
    return totalsOf(lines, m_orderPercent, m_servicePercent, m_offer, error);
}

std::optional<SplitTotals> SplitBillModel::totalsOf(const QList<DishOrderPojo> &lines, double orderPercent,
    double servicePercent, const std::optional<DiscountPojo> &offer, QString *error)
{
    SplitTotals t;
    QList<double> taxes; // each tax row's amount as worked, before it is money
    for (const DishOrderPojo &line : lines) {
        const std::optional<double> c = splitLinePercent(line, error);
        const std::optional<double> q = splitNumber(line.qty, "qty", error);
        const std::optional<double> p = splitNumber(line.price, "price", error);
        if (!c || !q || !p)
            return std::nullopt;
        const bool taxed = JsonText::filled(line.price_without_tax);
        std::optional<double> w = taxed ? splitNumber(line.price_without_tax, "price_without_tax", error) : p;
        const std::optional<double> unitTax = splitNumberOrZero(line.tax_amt, "tax_amt", error);
        if (!w || !unitTax)
            return std::nullopt;
        // On a new line the price is per unit, on any other it is taken as the line's whole
        // amount: quantity 2 at 50 adds 100 when new, else 50.
        const bool isNew = line.isnew.value_or(false);
        double lineTax = *q * *unitTax;
        double m = 0;
        if (*c > 0 && lineTax > 0) {
            // The tax that the line's discount takes off moves into the net, so net plus tax stays
            // the same: 10 percent of a tax of 10 leaves 9 as tax and adds 1 to the net.
            m = *c * lineTax / 100;
            lineTax -= m;
        }
        t.gross += isNew ? *q * *p : *p;
        if (taxed) {
            t.net += (isNew ? *q * *w : *w) + m;
            const std::optional<double> rates = splitNumberOrZero(line.tot_tax, "tot_tax", error);
            if (!rates)
                return std::nullopt;
            for (const TaxData &tax : line.taxlist.value_or(QList<TaxData> {})) {
                const std::optional<double> rate = splitNumber(tax.value, "tax rate", error);
                if (!rate)
                    return std::nullopt;
                // The line's tax is divided by rate: a tax of 9 with rates totalling 18 gives a 9
                // percent row 4.5. Rates totalling 0 give each row 0.
                const double share = *rates == 0 ? 0 : lineTax * *rate / *rates;
                qsizetype row = 0;
                // Rows are matched by tax id across lines; the name and rate come from the first
                // line that has the tax. The list of worked amounts grows in step with the rows,
                // so one index serves both.
                while (row < t.taxes.size() && t.taxes.at(row).tax_id != tax.id)
                    ++row;
                if (row == t.taxes.size()) {
                    t.taxes << TaxInvoicePojo {tax.id, tax.text, tax.value, QString()};
                    taxes << 0;
                }
                taxes[row] += share;
            }
        } else {
            t.net += isNew ? *q * *p : *p;
        }
        // Taken as the discount of the whole line, so it is not multiplied by the quantity.
        t.itemDiscount += splitPositive(line.tot_disc);
    }
    if (t.itemDiscount > 0) {
        // The discount is capped at the gross: 100 off 80 is recorded as 80 and leaves 0.
        if (t.itemDiscount > t.gross) {
            t.itemDiscount = t.gross;
            t.gross = 0;
        } else {
            t.gross -= t.itemDiscount;
        }
    }
    // The order's own percent takes precedence; the offer is not looked at when there is one.
    if (orderPercent > 0) {
        t.percent = orderPercent;
        t.billDiscount = orderPercent * t.gross / 100;
    } else if (offer && offer->discountType != u"complementary") {
        const std::optional<double> minimum = splitNumber(offer->billAmt, "bill_amt", error);
        if (!minimum)
            return std::nullopt;
        // The minimum is held against this part's gross after item discounts, not against the
        // whole order.
        if (*minimum <= t.gross) {
            if (offer->discountType == u"percentage") {
                const std::optional<double> pc = splitNumber(offer->discountPercentage, "discount_percentage", error);
                if (!pc)
                    return std::nullopt;
                t.billDiscount = *pc * t.gross / 100;
            } else if (offer->discountType == u"amount") {
                const std::optional<double> amount = splitNumber(offer->discountAmt, "discount_amt", error);
                if (!amount)
                    return std::nullopt;
                t.billDiscount = *amount;
            }
            t.offerGave = t.billDiscount > 0;
        }
    }
    // A discount never takes a part below nothing; it is what its money text says.
    t.billDiscount = MoneyFigures::value(std::clamp(t.billDiscount, 0.0, t.gross));
    // With nothing left to discount the offer must not be named as the giver, or its id would
    // reach the record.
    if (t.gross <= 0) {
        t.billDiscount = 0;
        t.offerGave = false;
    }
    // An offer's discount is turned back into a percent because the tax rows below are reduced by
    // percent: 50 off 400 is 12.5.
    if (orderPercent <= 0)
        t.percent = t.gross > 0 ? t.billDiscount * 100 / t.gross : 0;
    // Each tax row loses the bill discount's percent and is then money as the counter's bill has it
    // (MoneyFigures::shares: the odd unit to the row that lost most, so the rows add up to the
    // tax); the net gains what the rows lost, so net and taxes still add up to the part.
    QList<double> discounted;
    for (double v : std::as_const(taxes))
        discounted << (t.percent > 0 ? v - t.percent * v / 100 : v);
    const QList<double> shares = MoneyFigures::shares(discounted);
    for (qsizetype i = 0; i < t.taxes.size(); ++i) {
        t.taxes[i].tax_value = PrintFormat::money(shares.at(i));
        // The difference covers both the discount and the rounding: a row worked as 10 that ends
        // as 9 adds 1 to the net.
        t.net += taxes.at(i) - shares.at(i);
    }
    // Charged on the gross before the bill discount: 5 percent of 400 is 20, and with 50 off the
    // part comes to 370.
    if (servicePercent > 0)
        t.service = MoneyFigures::value(servicePercent * t.gross / 100);
    return t;
}

void SplitBillModel::fillPart(SplitPart &part, const SplitTotals &t, const std::optional<DiscountPojo> &offer)
{
    part.order.grand_total = PrintFormat::money(t.grand());
    part.order.total_amt = PrintFormat::money(t.net);
    Json taxes = Json::array();
    for (const TaxInvoicePojo &row : t.taxes)
        taxes.push_back(row.toJson());
    // A part without taxes stores an empty text, not an empty array.
    part.order.tax = t.taxes.isEmpty() ? QString() : JsonText::dump(taxes);
    part.order.receiptCnt = 0;
    // The discount columns are emptied first, so a part filled a second time keeps nothing from
    // before.
    part.discountJson.clear();
    // No bill discount is one of 0, as the counter stores and uploads it.
    part.billDiscount = PrintFormat::money(t.billDiscount);
    part.offerId.clear();
    part.offerName.clear();
    if (t.billDiscount > 0) {
        Json d = {{"discount_amount", JsonText::toStd(PrintFormat::money(t.billDiscount))},
            {"discount_per", JsonText::toStd(PrintFormat::setFormat(JsonText::number(t.percent)))}};
        // The type, id and name are written when the offer gave the discount; one from the order's
        // percent carries just amount and percent.
        if (t.offerGave && offer) {
            d["discount_type"] = JsonText::toStd(offer->discountType.value_or(QString()));
            part.offerId = offer->id.value_or(QString());
            part.offerName = offer->name.value_or(QString());
        }
        part.discountJson = JsonText::dump(d);
    }
    part.serviceCharge = t.service > 0 ? PrintFormat::money(t.service) : QString();
}

std::optional<QList<SplitPart>> SplitBillModel::records(QString *error) const
{
    QList<SplitPart> out;
    for (const QList<int> &positions : m_parts) {
        if (positions.isEmpty())
            continue;
        SplitPart part;
        // Numbers count the parts kept, not the chips: if the second of three parts is empty, the
        // third is recorded as 2.
        part.no = int(out.size()) + 1;
        part.positions = positions;
        QStringList names;
        for (int p : positions) {
            const DishOrderPojo &line = m_lines.at(p);
            part.items << line;
            names << line.orderdetailid.value_or(QString()) + u'-' + line.dishname.value_or(QString())
                    + QStringLiteral("(X") + line.qty.value_or(QString()) + u')';
        }
        part.name = names.join(u',');
        const std::optional<SplitTotals> t = totals(positions, error);
        // One part that cannot be worked out fails the whole list, so the caller does not get a
        // bill with a part left out.
        if (!t)
            return std::nullopt;
        fillPart(part, *t, m_offer);
        out << part;
    }
    return out;
}

void SplitBillModel::dropPaid(const QList<int> &positions)
{
    // All positions are marked before the parts are cleaned, since the removal below asks m_paid.
    for (int p : positions)
        m_paid.insert(p);
    // Walked from the end, so that removing a part does not shift those still to be visited.
    for (int i = int(m_parts.size()) - 1; i >= 0; --i) {
        QList<int> &part = m_parts[i];
        part.removeIf([this](int p) { return m_paid.contains(p); });
        // Parts that were empty before go too, but one stays: from {0,1}, {} and {2}, paying 0 and
        // 1 leaves {2}.
        if (part.isEmpty() && m_parts.size() > 1)
            m_parts.removeAt(i);
    }
    // Removals may have moved or dropped the part that was current, so the choice returns to the
    // first.
    m_current = 0;
}
