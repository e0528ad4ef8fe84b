/*
 * Works out what a settlement form charges. A control sets its choice and a field's text; the
 * listener on that field turns the text into dis_amt and discountPercent, and setDiscount() then
 * builds payable from the cart's figures. setDiscount() takes those two figures as the field rules
 * left them, so they must be up to date before it runs. Because setText() calls the listener at
 * once, kinds, chips and offers are set before the text they govern.
 */
#include "checkout/SettlementTotals.h"

#include "catalog/DBDiscount.h"
#include "checkout/CashTender.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/MoneyFigures.h"
#include "core/PrintFormat.h"
#include "core/UiHook.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

SettlementTotals::SettlementTotals(QObject *parent)
    : SettlementTotals(Options {}, parent)
{ }

SettlementTotals::SettlementTotals(Options options, QObject *parent)
    : QObject(parent)
    , m_options(options)
{ }

QString SettlementTotals::customLabel()
{
    return tr_("custom");
}

void SettlementTotals::addCustomChips()
{
    // The custom chip has to be last, since tapChip() knows it by its place. Without this call the
    // last preset, 25, would be taken for it.
    const QString custom = customLabel();
    if (!serviceChargeChips.contains(custom))
        serviceChargeChips.append(custom);
    if (!discountChips.contains(custom))
        discountChips.append(custom);
}

void SettlementTotals::listen(bool serviceChargeOn)
{
    if (serviceChargeOn) {
        serviceChargePerField.setListener([this] {
            if (serviceChargeKind == u"per")
                setDiscount();
        });
        // When the amount is capped, capServiceCharge() writes the new text through setText(),
        // which runs this listener again and recomputes there. The outer run then has nothing left
        // to do. With a subtotal of 200, typing 250 leads to a nested run with 200.
        serviceChargeAmtField.setListener([this] {
            if (serviceChargeKind == u"amount" && !capServiceCharge())
                setDiscount();
        });
    }
    discountAmtField.setListener([this] { discountAmtChange(); });
    discountPerField.setListener([this] { discountPerChange(); });
    tenderedField.setListener([this] { changeCal(); });
}

void SettlementTotals::listenPackaging()
{
    packagingField.setListener([this] { setDiscount(); });
}

void SettlementTotals::readDiscountSwitch()
{
    if (m_options.discountWithoutTax)
        discountWithoutTax = m_options.discountWithoutTax();
}

double SettlementTotals::discountBase() const
{
    return discountWithoutTax ? subTotal : grandTotal;
}

double SettlementTotals::discountRoom() const
{
    // Item discounts are taken off on the subtotal side only; the grand total is used as it
    // stands, here and in setDiscount(). A subtotal of 200 with item discounts of 30 leaves room
    // for 170, and larger item discounts leave 0.
    return std::max(0.0, discountWithoutTax ? subTotal - itemDisc : grandTotal);
}

double SettlementTotals::packaging() const
{
    if (m_options.billOnly)
        return 0;
    // orderType is compared with the translated label, so it must hold the text of the current
    // language.
    const bool counts = deliveryOrderMode || (packTakeaway && orderType == tr_("txt_take_away"));
    return counts ? packagingField.value().value_or(0) : 0;
}

void SettlementTotals::setDiscountChip()
{
    showDiscount = false;
    // Filled only when reeloCust is set, which is why the branch using this list reads reeloCust
    // without a check. volmCust wins when both are set.
    QList<DiscountPojo> reeloOffers;
    if (!volmCust && reeloCust)
        reeloOffers = DBDiscount::getDiscountByType();

    if (volmCust) {
        const QString points = volmCust->value(QStringLiteral("redeem_point")).toString();
        for (const DiscountPojo &row : DBDiscount::getVolm()) {
            // The offer goes in before the text, because discountAmtChange(), run by setText(),
            // looks at the offer's type to decide whether to act. With several rows the last one
            // stays.
            billOffer = row;
            billOffer->discountAmt = points;
            discountAmtField.setText(points);
        }
    } else if (!reeloOffers.isEmpty()) {
        billOffer = reeloOffers.first();
        const QString value = reeloCust->value(QStringLiteral("discount_value")).toString();
        if (reeloCust->contains(QStringLiteral("coupon_code"))) {
            // A coupon on items is no bill discount.
            if (reeloCust->value(QStringLiteral("discount_on")).toString() != u"bill") {
                emit changed();
                return;
            }
            if (reeloCust->value(QStringLiteral("discount_type")).toString() == u"fixed") {
                billOffer->discountType = QStringLiteral("amount");
                billOffer->discountAmt = value;
                discountAmtField.setText(value);
            } else {
                billOffer->discountType = QStringLiteral("percentage");
                billOffer->discountPercentage = value;
                discountPerField.setText(value);
            }
        } else {
            billOffer->discountAmt = value;
            discountAmtField.setText(value);
        }
    } else if (offerId.isEmpty() && !orderNo.startsWith(u"PELMO")) {
        listOffers();
    }
    emit changed();
}

void SettlementTotals::listOffers(const QString &storedOfferIds)
{
    offers = m_options.dineIn ? DBDiscount::discountListDinIn(grandTotal) : DBDiscount::discountList(grandTotal);
    if (loyaltyCust) {
        if (const std::optional<double> points = MoneyFigures::finiteNumber(loyaltyCust->points))
            offers.append(DBDiscount::getLoyaltyOffers(*points, m_options.dineIn));
    }
    if (!offers.isEmpty() && !storedOfferIds.isEmpty()) {
        const QStringList ids = storedOfferIds.split(u',');
        // The order of `offers` decides, not that of the stored ids: with offers 3 and 7 and
        // stored ids "7,3", offer 3 is chosen. Only billOffer is set; no field is written, so the
        // discount figures stay as they are.
        for (const DiscountPojo &offer : std::as_const(offers)) {
            if (offer.id && ids.contains(*offer.id)) {
                billOffer = offer;
                break;
            }
        }
    }
    if (offers.isEmpty() && !outletHelper.checkdorven())
        showDiscount = true;
}

void SettlementTotals::applyDiscountOnTax()
{
    discountedTaxList.clear();
    taxTotal = 0;
    QList<double> values;
    // The places in discountedTaxList of the lines that have a number, in step with `values`. If
    // the second of three lines is unreadable this holds 0 and 2, so each share still finds its
    // own line.
    QList<qsizetype> counted;
    for (const TaxInvoicePojo &line : taxList) {
        const std::optional<double> read = MoneyFigures::finiteNumber(line.tax_value);
        if (!read) {
            // Counts nothing and keeps its text, so the bill still adds up and shows the line.
            if (!m_loggedBadTax)
                qWarning().noquote() << "tax line" << line.tax_name.value_or(QString())
                                     << "has no number:" << line.tax_value.value_or(QStringLiteral("null"));
            // One log entry per object is enough, as this method runs again on every
            // recomputation.
            m_loggedBadTax = true;
            discountedTaxList.append(line);
            continue;
        }
        const double v = *read;
        // At a 10 percent discount a tax of 9.00 becomes 8.10.
        values.append(discountPercent > 0 ? v - discountPercent * v / 100 : v);
        counted.append(discountedTaxList.size());
        discountedTaxList.append(line);
    }
    // Each line in money, its leftover unit to the line that lost most, so the lines add up to
    // the tax (the two halves of a tax to its whole).
    const QList<double> shares = MoneyFigures::shares(values);
    for (qsizetype i = 0; i < counted.size(); ++i) {
        discountedTaxList[counted.at(i)].tax_value = PrintFormat::money(shares.at(i));
        taxTotal += shares.at(i);
    }
    taxTotal = MoneyFigures::value(taxTotal);
    emit changed();
}

void SettlementTotals::setDiscount()
{
    readDiscountSwitch();
    // Comes before the total, which adds the scaled taxTotal when discounts leave the taxes out.
    applyDiscountOnTax();
    serviceCharge = 0;
    ptCharge = 0;
    // Every figure is taken as its money text stores and prints it, so the bill's rows add up
    // to its total and the rounding is worked from what the bill shows.
    const auto m = [](double v) { return MoneyFigures::value(v); };
    const double p = m(packaging());
    // taxTotal is added only to the subtotal. With a subtotal of 100, tax of 5 and 10 percent off,
    // that side gives 100 - 10 + 4.50 = 94.50; a grand total of 105 less 10.50 gives the same.
    double total
        = discountWithoutTax ? m(subTotal) + p - m(dis_amt) - m(itemDisc) + taxTotal : m(grandTotal) + p - m(dis_amt);
    // Item and bill discounts together never leave less than nothing to pay.
    total = std::max(total, 0.0);

    if (serviceChargeKind == u"per") {
        const double percent = customServiceCharge ? serviceChargePerField.value().value_or(0)
                                                   : MoneyFigures::finiteNumber(serviceChargeChip).value_or(0);
        // Taken of the subtotal before any discount: 5 percent of 200 is 10, even with 50 off the
        // bill.
        serviceCharge = m(percent * subTotal / 100);
    } else if (serviceChargeKind == u"amount") {
        serviceCharge = m(serviceChargeAmtField.value().value_or(0));
    }
    total = m(total + serviceCharge + m(fixedCharges));

    if (!m_options.billOnly && paymentWiseCharges == u"enable" && paymentMode && paymentMode->chargePercent() != 0) {
        // The percentage is taken of the total with service and fixed charges already in it, so
        // this step must follow them: 2 percent of 300 adds 6.
        ptCharge = m(paymentMode->chargePercent() * total / 100);
        total = m(total + ptCharge);
    }
    totalDiscount = dis_amt + itemDisc;

    roundiff = 0;
    payable = total;
    if (roundOn) {
        // A rounded text that is no number leaves the total as it was. If the helper turns 94.50
        // into 95, roundiff is 0.50; rounding down makes it negative.
        const double rounded = std::max(MoneyFigures::finiteNumber(roundHelper.applyRoundFormat(total)).value_or(total), 0.0);
        roundiff = m(rounded - total);
        payable = rounded;
    }

    changeDue = 0;
    if (m_options.billOnly) {
        emit changed();
        return;
    }
    // The change and the quick cash amounts both depend on payable, so they wait until it is
    // final. setAmountChip() also emits changed() for this path.
    changeDue = tenderChange();
    setAmountChip();
}

void SettlementTotals::discountAmtChange()
{
    const bool acts = discountKind == u"amount" || (billOffer && billOffer->discountType == u"amount") || loyaltyOffer;
    if (!acts)
        return;
    // The switch decides both the base and the room, so it is read before either.
    readDiscountSwitch();
    // The amount is cut to what the lines leave after their own discounts, so the percent never
    // passes 100, no tax line goes below nothing and no line is discounted twice.
    const double base = discountBase();
    const double room = discountRoom();
    QString t = discountAmtField.text();
    const std::optional<double> typed = discountAmtField.value();
    if (typed && *typed > room) {
        t = JsonText::number(room);
        sayCapped(PrintFormat::money(room));
        // With the listener set, this runs the method again before it returns, now with the text
        // at the limit.
        discountAmtField.setText(t);
        dis_amt = room;
    } else if (!typed) {
        // An empty or unreadable text counts as 0, which takes the discount off.
        t = QStringLiteral("0");
    }
    const double v = MoneyFigures::finiteNumber(t).value_or(0);
    if (v != 0) {
        dis_amt = v;
        // The tax lines are scaled by percent, so an amount needs one too: 30 on a base of 200 is
        // 15. A base of 0 gives 0 instead of a division by zero.
        discountPercent = base != 0 ? v * 100 / base : 0;
    } else {
        discountPercent = 0;
        dis_amt = 0;
    }
    setDiscount();
}

void SettlementTotals::discountPerChange()
{
    const bool acts = discountKind == u"per" || (billOffer && billOffer->discountType == u"percentage");
    if (!acts)
        return;
    readDiscountSwitch();
    const double base = discountBase();
    QString t = discountPerField.text();
    const std::optional<double> typed = discountPerField.value();
    if (!typed) {
        t = QStringLiteral("0");
    } else if (*typed > 100) {
        t = QStringLiteral("100");
        sayCapped(t);
        discountPerField.setText(t);
    }
    const double p = MoneyFigures::finiteNumber(t).value_or(0);
    if (p != 0) {
        discountPercent = p;
        dis_amt = p * base / 100;
    } else {
        discountPercent = 0;
        dis_amt = 0;
    }
    if (billOffer) {
        const std::optional<double> cap = MoneyFigures::finiteNumber(billOffer->maxAmtDiscount);
        // The percent follows the capped amount, so the tax is scaled by what is really given. An
        // offer of 50 percent on 400 with a cap of 100 ends as 100 and 25 percent.
        if (cap && *cap < dis_amt) {
            dis_amt = *cap;
            discountPercent = base != 0 ? *cap * 100 / base : 0;
        }
    }
    // Not more than the lines leave after their own discounts.
    const double room = discountRoom();
    if (dis_amt > room) {
        // 100 percent of a 200 subtotal with item discounts of 30 is cut from 200 to 170, which is
        // 85 percent.
        dis_amt = room;
        discountPercent = base != 0 ? room * 100 / base : 0;
    }
    setDiscount();
}

void SettlementTotals::setAmountChip()
{
    amountChips.clear();
    if (isCashMode())
        amountChips = cashAmountChips(payable, weightHelper);
    emit changed();
}

QStringList SettlementTotals::cashAmountChips(double payable, const WeightHelper &weightHelper)
{
    QStringList chips;
    // Amounts are compared as text, so a payable of 120 gives one chip for both itself and its
    // nearest whole amount.
    const auto add = [&chips](const QString &chip) {
        if (!chips.contains(chip))
            chips.append(chip);
    };
    add(PrintFormat::money(payable));
    add(PrintFormat::money(std::round(payable)));
    for (const QString &chip : weightHelper.amountchip(payable))
        add(chip);
    // Added after the amounts, because tapChip() takes the last chip for the custom one.
    add(customLabel().toUpper());
    return chips;
}

void SettlementTotals::changeCal()
{
    changeDue = tenderChange();
    emit changed();
}

double SettlementTotals::tenderChange() const
{
    if (!isCashMode() || !tenderedField.hasValue())
        return 0;
    const double tendered = *tenderedField.value();
    // A tender below payable gives a negative figure: 100 against 120 is -20.
    return tendered > CashTender::most(payable) ? 0 : tendered - payable;
}

bool SettlementTotals::capServiceCharge()
{
    const std::optional<double> typed = serviceChargeAmtField.value();
    const double most = MoneyFigures::value(subTotal);
    if (!typed || *typed <= most)
        return false;
    sayCapped(PrintFormat::money(most));
    serviceChargeAmtField.setText(PrintFormat::money(most));
    return true;
}

void SettlementTotals::sayCapped(const QString &most)
{
    UiHook::current().showMessage(tr_("value_capped").arg(most));
}

void SettlementTotals::discountAsAmount()
{
    // The kind is set first, so that the rule run by clear() sees the new one.
    discountKind = QStringLiteral("amount");
    discountAmtField.clear();
    // Reset here too, because the cleared field changes these figures only once listen() has given
    // it a rule.
    dis_amt = 0;
    discountPercent = 0;
    setDiscount();
}

void SettlementTotals::discountAsPercent()
{
    discountKind = QStringLiteral("per");
    discountPerField.clear();
    dis_amt = 0;
    discountPercent = 0;
    discountChip.clear();
    setDiscount();
}

void SettlementTotals::tapChip(
    const QStringList &chips, const QString &chip, QString &chosen, bool &custom, SettlementText &field)
{
    // The flag and the chosen chip are set before the text, since the listener may recompute at
    // once and setDiscount() reads both for the service charge. Tapping 10 writes "10"; tapping
    // custom empties the field, which counts as 0 until something is typed.
    custom = !chips.isEmpty() && chip == chips.last();
    chosen = chip;
    field.setText(custom ? QString() : chip);
}

void SettlementTotals::untapChip(QString &chosen, bool &custom, SettlementText &field)
{
    custom = false;
    chosen.clear();
    field.clear();
}

void SettlementTotals::chooseDiscountChip(const QString &chip)
{
    tapChip(discountChips, chip, discountChip, customDiscount, discountPerField);
}

void SettlementTotals::clearDiscountChip()
{
    untapChip(discountChip, customDiscount, discountPerField);
}

void SettlementTotals::chooseBillOffer(const DiscountPojo &offer)
{
    // Stored first, as the field rules read its type and its maximum discount. An offer without a
    // figure writes an empty text, which counts as 0.
    billOffer = offer;
    if (offer.discountType == u"percentage")
        discountPerField.setText(offer.discountPercentage.value_or(QString()));
    else if (offer.discountType == u"amount")
        discountAmtField.setText(offer.discountAmt.value_or(QString()));
    else
        discountPerField.clear();
}

void SettlementTotals::clearBillOffer()
{
    // With the offer gone, the percent rule may no longer act on the cleared field, so the figures
    // are reset and the amount computed here.
    billOffer.reset();
    discountPerField.clear();
    dis_amt = 0;
    discountPercent = 0;
    setDiscount();
}

void SettlementTotals::serviceChargeAsAmount()
{
    // Choosing the same kind again keeps the amount already typed.
    if (serviceChargeKind == u"amount")
        return;
    // Once the kind has changed, the percent field's listener ignores the clear below, and the
    // amount is computed once at the end.
    serviceChargeKind = QStringLiteral("amount");
    customServiceCharge = false;
    serviceChargeChip.clear();
    serviceChargePerField.clear();
    setDiscount();
}

void SettlementTotals::serviceChargeAsPercent()
{
    // Set before the clear for the same reason: the amount field's listener acts only on its own
    // kind.
    serviceChargeKind = QStringLiteral("per");
    serviceChargeAmtField.clear();
    setDiscount();
}

void SettlementTotals::chooseServiceChargeChip(const QString &chip)
{
    tapChip(serviceChargeChips, chip, serviceChargeChip, customServiceCharge, serviceChargePerField);
}

void SettlementTotals::clearServiceChargeChip()
{
    untapChip(serviceChargeChip, customServiceCharge, serviceChargePerField);
}

void SettlementTotals::choosePaymentMode(const PaymentMode &mode)
{
    // Set first, because the chips, the change and the payment charge are all worked from the
    // mode.
    paymentMode = mode;
    if (mode.isCash())
        setAmountChip();
    else
        tenderedField.clear();
    setDiscount();
}

void SettlementTotals::clearPaymentMode()
{
    // The tendered text stays, but tenderChange() gives 0 without a cash mode, and the payment
    // charge drops out of the new total.
    paymentMode.reset();
    setDiscount();
}

void SettlementTotals::chooseAmountChip(const QString &chip)
{
    // The tendered field's rule works out only the change, so payable and the chips on show stay
    // as they are.
    tapChip(amountChips, chip, amountChip, customAmount, tenderedField);
}

void SettlementTotals::clearAmountChip()
{
    untapChip(amountChip, customAmount, tenderedField);
}
