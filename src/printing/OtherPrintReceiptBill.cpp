/*
 * Prints a customer's bill from the order held by the job, top to bottom: header, invoice and
 * place, customer, items, totals, payments, footer. The switches and working values are settled
 * first, then each section sends its rows straight to the transport, so the order of the
 * statements is the order on paper. The item loop also gathers the counts and savings that the
 * totals print later, so it has to run before them. Dine-in lines may first be merged by
 * groupedLines, which works on copies and leaves the order untouched. Narrow paper stacks texts
 * that wide paper sets side by side.
 */
#include "catalog/RoundHelper.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "printing/OtherPrintReceipt.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <cmath>

namespace {

// The switches the bill reads when it starts, besides those read with the job.
struct BillSwitches {
    // The order of these fields is part of the contract: read() fills them by position, not by
    // name. Since all of them are bool, a field added or moved here but not there would still
    // compile and switch the wrong row.
    bool channelNo, custName, custAddress, custPhone, custTaxno, custCardno, loyaltyPoints, taxList, serviceCharge,
        packagingCharge, deliveryCharge, cashRounding, tip, amount, discount, grandTotal, deliveryTime, duplicate;
    bool qrcodeKsa, dynamicUpiQr, itemDiscount, itemTaxes, itemComment, extraCharge, itemMrp, itemSaving, totalSaving;

    // Reads the settings in one go, so one bill keeps to the same choices from its first row to
    // its last, even if a setting changes while the bill waits for a picture.
    static BillSwitches read()
    {
        const auto on = [](QLatin1StringView key) { return KeyConst::retriveVal(key); };
        return {on(SettingKey::PrintChannelNo), on(SettingKey::PrintCustomerName), on(SettingKey::PrintCustomerAddress),
            on(SettingKey::PrintCustomerPhone), on(SettingKey::PrintCustomerTaxNo), on(SettingKey::PrintCustomerCardNo),
            on(SettingKey::PrintLoyaltyPoints), on(SettingKey::PrintTaxList), on(SettingKey::PrintServiceCharge),
            on(SettingKey::PrintPackagingCharge), on(SettingKey::PrintDeliveryCharge),
            on(SettingKey::PrintCashRounding), on(SettingKey::PrintTip), on(SettingKey::PrintAmount),
            on(SettingKey::PrintDiscount), on(SettingKey::PrintGrandTotal), on(SettingKey::PrintDeliveryTime),
            on(SettingKey::PrintDuplicate), on(SettingKey::PrintQrCodeKsa), on(SettingKey::PrintDynamicUpiQr),
            on(SettingKey::PrintItemDiscount), on(SettingKey::PrintItemTaxes), on(SettingKey::PrintItemComment),
            on(SettingKey::PrintExtraCharge), on(SettingKey::PrintItemMrp), on(SettingKey::PrintItemSaving),
            on(SettingKey::PrintTotalSaving)};
    }
};

// A per cent as the cashier gave it: " 10%", " 12.5%"; empty for none.
QString billPercentText(const QString &percent)
{
    // Text that is no number counts as 0 here, and so gives the empty string, as do negative,
    // infinite and NaN values.
    const double p = PrintFormat::parseNumber(percent).value_or(0);
    if (!std::isfinite(p) || p <= 0)
        return QString();
    // Two decimals first, then the padding goes: "12.50" becomes "12.5", and "10.00" becomes "10."
    // and then "10". The point stops the loop, so the zero that belongs to 10 is kept.
    QString text = QString::number(p, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return QLatin1Char(' ') + text + QLatin1Char('%');
}

// Compares text, not value: "0" counts as none, but "0.00" does not. Callers that need the numeric
// test use isZero instead.
bool isNoneOrZero(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("0");
}

} // namespace

// Runs as a coroutine that can pause for the logo, for the footer image and at the closing step.
// The order, the info and the transport are held by reference into this object, so after a pause
// they may be used only once the object is known to be alive.
QCoro::Task<void> OtherPrintReceipt::printReceipt()
{
    // Becomes null when the object is destroyed, which is how the code after a co_await learns
    // that its members are gone.
    QPointer<OtherPrintReceipt> self(this);
    const BillSwitches sw = BillSwitches::read();
    const QString upiId = KeyConst::retriveString(SettingKey::UpiId);
    const SendOrderPojo &o = m_orderJson;
    const Info &info = m_info;
    PrintTransport &t = m_transport;
    const bool narrow = t.isNarrow();
    const bool imageMode = t.sink() == PrintTransport::Sink::ImageRows;

    // Working values.
    const QString orderTime = textOf(o.orderTime);
    // A time in another format is not lost: parsing fails and the text is printed as it came. A
    // valid "2024-03-05 14:30:00" prints as "05-03-2024 14:30:00".
    const QDateTime parsedTime = QDateTime::fromString(orderTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString timeText
        = parsedTime.isValid() ? parsedTime.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) : orderTime;
    const QString invoiceText
        = info.printInvoiceNo ? tr_("invoice_no") + QStringLiteral(" # ") + textOf(o.orderNo) : QString();
    const QString payMode = textOf(o.payMode);
    // Both signs are needed, the text "None" and the mode "-1". The result sets the payment text
    // here and can bring out the amount due row near the end.
    const bool unpaid = textOf(o.payModeTxt) == QLatin1String("None") && payMode == QLatin1String("-1");
    const QString payText = unpaid ? QStringLiteral("UNPAID") : textOf(o.payModeTxt);
    QString tokenText;
    // The display token wins when it is allowed and filled. Otherwise the plain token is used if
    // its switch is on; with neither, the text stays empty and the token row is left out.
    if (info.allowDt && JsonText::filled(o.displayToken))
        tokenText = *o.displayToken;
    else if (info.printToken)
        tokenText = textOf(o.token);
    // Types "2" and "4" call the user a salesman; other types use the label for who took the
    // order.
    const QString staffLabel
        = tr_(info.type == QLatin1String("2") || info.type == QLatin1String("4") ? "txt_salesman" : "txt_order_by");
    const Json discountJson = JsonText::mapOfText(o.discount);
    const QString discountText = textOf(o.discount);
    // Serves just the comparison below; the discount row itself takes its figure from
    // billDiscount().
    const double discountAmount = isNoneOrZero(discountText) ? 0 : amountOf(memberOf(discountJson, "discount_amount"));
    // Only the bill discount's own per cent is printed: a share of the grand total, or of
    // item discounts and offers, is no per cent anyone gave.
    QString discountPercent;
    const QString billDiscount = textOf(o.billAmtDiscount);
    // With a bill discount of 50 and a discount_amount of 50, a discount_per of 10 gives " 10%".
    // If the amount were 70 because something else was added, the two differ and no per cent is
    // shown. A bill discount that does not parse has no value and so equals no amount.
    if (!billDiscount.isEmpty() && PrintFormat::parseNumber(billDiscount) == discountAmount)
        discountPercent = billPercentText(memberOf(discountJson, "discount_per"));
    // The rows add up: a discount with tax in it shows its part that is no tax.
    const MoneyFigures::BillDiscount shown = o.billDiscount();
    const QString roundingText = RoundHelper::extractRoundJSON(textOf(o.roundingJson));
    double taxSum = 0;
    int itemCount = 0;
    int quantitySum = 0;
    double totalSaving = 0;

    // Header.
    if (info.printLogo) {
        const std::optional<QString> logo = co_await OutletHelper::getImgPath(QStringLiteral("logo"));
        // The object may have been destroyed during the wait. Nothing may touch a member, or the
        // references taken from it, before this check.
        if (!self)
            co_return;
        if (logo && QFile::exists(*logo))
            printPicture(*logo, QSize(90, 90), QSize(250, 250));
    }
    if (t.sink() == PrintTransport::Sink::Buffer)
        t.stylePreset({false, Align::Center, 1, 1});
    if (info.printBrandName) {
        printOneRow(info.brandname, Align::Center, true);
        feedGap();
    }
    if (info.printLocation)
        printOneRow(info.restaurantName);
    if (info.printOutletAddress)
        printOneLine(info.restaurantAddress);
    if (info.printOutletPhone)
        printOneLine(info.restaurantPhone);
    // The tax number needs more than its switch: an empty one would leave a blank line in the
    // header.
    if (info.printOutletTaxno && !info.gstno.isEmpty())
        printOneLine(info.gstno);
    printDivider();
    if (info.printOrderBy) {
        const QString staff = staffLabel + QStringLiteral(": ") + info.username;
        // Narrow paper has no room for two columns here, so the staff name and the time take a row
        // each.
        if (narrow) {
            printOneRow(staff);
            printOneRow(timeText);
        } else {
            printRow(staff, timeText);
        }
    } else {
        printOneRow(timeText);
    }
    // Mode "0" leaves the payment row out even when a payment text is there.
    if (info.printPaymentType && payMode != QLatin1String("0") && !payText.isEmpty())
        printOneRow(tr_("payment_by") + QStringLiteral(" : ") + payText);
    if (!tokenText.isEmpty())
        printOneRow(tr_("txt_token").toUpper() + QStringLiteral(" # ") + tokenText, Align::Center, true);
    printDivider();

    // Invoice and place.
    const QString orderType = textOf(o.orderType);
    // These two order types are named nowhere as a place. They get the channel block below
    // instead, and they are kept from printing the delivery address near the end.
    const bool channelOrder = orderType == QLatin1String("urban_piper") || orderType == QLatin1String("werafood");
    const QString tableName = textOf(o.tableName);
    const QString sitting = textOf(o.sitting);
    // On narrow paper the invoice number goes out first on its own row. On wide paper it waits to
    // share a row with the place, which is why the chain below ends with a case for wide paper
    // alone.
    if (narrow && !invoiceText.isEmpty())
        printOneRow(invoiceText);
    // Prints the place alone on narrow paper, or to the right of the invoice number on wide paper.
    // With the invoice number switched off, the left column is simply empty.
    const auto place = [&](const QString &narrowText, const QString &wide) {
        if (narrow)
            printOneRow(narrowText);
        else
            printRow(invoiceText, wide, false, 8, 4);
    };
    // The first match wins: a table name, then the sitting when the table id is "0", then the
    // order type. If none fits, wide paper still owes the invoice number, and the last branch
    // prints it alone. Narrow paper has already printed it, so nothing is repeated.
    if (!tableName.isEmpty())
        place(QStringLiteral(" ") + tableName, tableName);
    else if (textOf(o.tableId) == QLatin1String("0") && !sitting.isEmpty())
        place(sitting, sitting);
    else if (info.printOrderType && !orderType.isEmpty() && orderType != QLatin1String("barcode_payment")
        && !channelOrder)
        place(orderType, orderType);
    else if (!narrow && !invoiceText.isEmpty())
        printOneRow(invoiceText);
    // The setting alone is not enough; the job itself must also be marked as a duplicate.
    if (sw.duplicate && m_dupRec)
        printOneRow(tr_("duplicate"));
    printDivider();

    if (JsonText::filled(o.channelOrderId) && channelOrder) {
        // The switch hides the channel number but not the row, since the payment text on the right
        // is still wanted.
        printRow(sw.channelNo ? tr_("channel_order_no") + QStringLiteral(" # ") + *o.channelOrderId : QString(),
            payText, false, 8, 4);
        printDivider();
    }
    // The name opens the whole block: without it neither address nor phone is printed here. The
    // divider belongs to the block and is printed even when the three switches are off.
    if (JsonText::filled(o.custName)) {
        if (sw.custName)
            printOneRow(tr_("txt_customer_name") + QLatin1Char(' ') + *o.custName);
        if (sw.custAddress && JsonText::filled(o.custAddress))
            printOneRow(*o.custAddress);
        if (sw.custPhone && JsonText::filled(o.custPhone))
            printOneRow(tr_("txt_customer_phone") + QLatin1Char(' ') + *o.custPhone);
        printDivider();
    }
    if (info.printOrderNote && JsonText::filled(o.orderComment)) {
        printOneRow(*o.orderComment);
        printDivider();
    }
    // Keeps the customer's tax id for the payment QR code in the footer. It stays empty when that
    // id is switched off or absent.
    QString qrNote;
    if (sw.custTaxno && JsonText::filled(o.custTaxId)) {
        qrNote = *o.custTaxId;
        printOneRow(qrNote);
        printDivider();
    }
    if (sw.custCardno) {
        const Json customer = JsonText::mapOfText(o.customerData);
        if (JsonText::has(customer, "card_no") && !JsonText::isNull(customer, "card_no")) {
            printOneRow(memberOf(customer, "card_no"));
            printDivider();
        }
    }
    if (info.printTransId && JsonText::filled(o.txnId)) {
        // A JSON object is never printed raw. The type "tsys" gets its own formatted slip, another
        // object gives its token if it has one, and an object with neither prints no row, just the
        // divider.
        const std::optional<Json> txn = JsonText::parse(*o.txnId);
        if (txn && txn->is_object()) {
            QString slip;
            if (memberOf(*txn, "type") == QLatin1String("tsys"))
                slip = t.format().printTSYS(*txn);
            else if (JsonText::has(*txn, "token"))
                slip = memberOf(*txn, "token");
            if (!slip.isEmpty())
                printOneRow(slip);
        } else {
            // A plain reference (a number reads as JSON too) prints as it is.
            printOneRow(*o.txnId);
        }
        printDivider();
    }

    // Items.
    printItemRow(tr_("item"), tr_("txt_qty"), tr_("txt_rate"), tr_("txt_amount"));
    printDivider();
    const QList<Order> orderLines = o.order.value_or(QList<Order>());
    QList<Order> lines = orderLines;
    // An empty result means that every line had status "3", which groupedLines drops. The original
    // lines are then kept, so a cancelled order still has its items to print.
    if (info.groupItemPrint && orderType == QLatin1String("dinein")) {
        const QList<Order> grouped = groupedLines(orderLines);
        if (!grouped.isEmpty())
            lines = grouped;
    }
    const bool cancelledOrder = textOf(o.orderStatus) == QLatin1String("4");
    const bool withoutTax = info.showPricewt == QLatin1String("true");
    for (const Order &line : std::as_const(lines)) {
        // Lines with status "3" are left out of an ordinary bill, and out of its counts and
        // savings too. On a cancelled order they are what the bill has to show.
        if (textOf(line.status) == QLatin1String("3") && !cancelledOrder)
            continue;
        QString amount = textOf(line.price);
        QString rate = textOf(line.pricePerDish);
        // Each figure falls back on its own: a line with a tax-free amount but no tax-free rate
        // prints that amount beside the ordinary rate.
        if (withoutTax) {
            if (JsonText::filled(line.priceWithoutTax))
                amount = *line.priceWithoutTax;
            if (JsonText::filled(line.pricePerDishWithoutTax))
                rate = *line.pricePerDishWithoutTax;
        }
        // A changed name replaces the dish name. A weight that is not zero follows it with its
        // unit, so "Rice" with weight 2 and unit "kg" reads "Rice 2kg".
        QString name = JsonText::filled(line.changeName) ? *line.changeName : textOf(line.dishnm);
        const QString weight = textOf(line.weight);
        if (!weight.isEmpty() && !isZero(weight))
            name += QLatin1Char(' ') + weight + textOf(line.unitSortName);
        const QString quantity = textOf(line.quantity);
        // A missing rate is worked out from the amount chosen above: 300 for a quantity of 3 gives
        // 100. It has to come after the tax choice, so that rate and amount are on the same basis.
        if (isZero(rate))
            rate = JsonText::number(divided(amountOf(amount), amountOf(quantity)));
        printItemRow(name, quantity, money(rate), money(amount));

        const QString saving = textOf(line.savingAmt);
        if (!saving.isEmpty() && !isZero(saving)) {
            // The switch governs the row alone. The sum below grows either way, because the total
            // saving has a switch of its own.
            if (sw.itemSaving) {
                const QString mrp
                    = sw.itemMrp && JsonText::filled(line.mrp) ? tr_("mrp") + money(*line.mrp) : QString();
                printRow(mrp, tr_("saving") + QLatin1Char(' ') + money(saving));
            }
            totalSaving += amountOf(saving);
        }
        const QList<VarPojo> modifiers = line.preferencesData.value_or(QList<VarPojo>());
        if (!modifiers.isEmpty()) {
            for (const VarPojo &m : modifiers) {
                // Follows the same choice as the line's own price: the tax-free amount if it is
                // wanted and filled, else the plain one.
                const QString each = withoutTax && JsonText::filled(m.amountWt) ? *m.amountWt : textOf(m.amount);
                printLeftRow(
                    textOf(m.quantity) + QStringLiteral(" X ") + textOf(m.name) + QLatin1Char('-') + money(each));
            }
        } else if (JsonText::filled(line.prenm)) {
            printLeftRow(*line.prenm);
        }
        if (info.printHsnNo && JsonText::filled(line.hsnNo))
            printLeftRow(tr_("txt_hsn") + QStringLiteral(".:") + *line.hsnNo);
        // Both fields hold comma-separated text, and each part gets its own row: "Fries,Cola"
        // prints as two.
        for (const OptText &parts : {line.combo, line.package})
            if (JsonText::filled(parts))
                for (const QString &part : parts->split(QLatin1Char(',')))
                    printLeftRow(part);
        const QList<Tax> lineTaxes = line.taxesData.value_or(QList<Tax>());
        if (sw.itemTaxes && !lineTaxes.isEmpty()) {
            // All taxes of a line share one row, parted by tabs, each written as name@per
            // cent%-value.
            QStringList taxes;
            for (const Tax &tax : lineTaxes)
                taxes << textOf(tax.taxName) + QLatin1Char('@') + money(textOf(tax.taxPer)) + QStringLiteral("%-")
                        + money(textOf(tax.taxValue));
            printLeftRow(taxes.join(QLatin1Char('\t')));
        }
        const QString discount = textOf(line.discount);
        if (sw.itemDiscount && !discount.isEmpty() && !isZero(discount))
            printRow(QStringLiteral("   "), tr_("txt_discount") + QLatin1Char(' ') + money(discount));
        if (sw.itemComment && JsonText::filled(line.dishComment))
            printLeftRow(QStringLiteral("   ") + *line.dishComment);
        // Counts printed lines, after any merging. Two lines of the same dish with quantities 2
        // and 3 give one item and a quantity of 5 once grouped, but two items and the same 5 when
        // not.
        ++itemCount;
        // The conversion to int drops a fraction, so a quantity of 1.5 adds 1.
        quantitySum += int(amountOf(quantity));
    }
    printDivider();

    // Totals.
    if (info.printQtyTotitem) {
        printRow(tr_("items") + QLatin1Char(':') + QString::number(itemCount),
            tr_("txt_qty") + QLatin1Char(':') + QString::number(quantitySum));
        printDivider();
    }
    if (info.printSubtotal)
        printRow(tr_("txt_subtotal").toUpper(), money(textOf(o.totalAmt)), false, 4, 8);
    // The points come as JSON text inside the order. The row in brackets tells how many points
    // make one unit of currency, and the balance is shown only along with a redemption.
    if (sw.loyaltyPoints && JsonText::filled(o.redeemPoints)) {
        const Json redeem = JsonText::mapOfText(o.redeemPoints);
        printRow(tr_("redeem_point") + QLatin1Char('(') + memberOf(redeem, "redeem_points") + QLatin1Char(')'),
            money(memberOf(redeem, "redeem_amount")), false, 4, 8);
        printOneRow(QLatin1Char('(') + memberOf(redeem, "points_per_one_currency") + QLatin1Char(' ')
                + tr_("txt_points") + QStringLiteral("=1)"),
            Align::Left);
        if (JsonText::filled(o.balLoyaltyPoint))
            printRow(tr_("balance_loyalty_point"), *o.balLoyaltyPoint);
    }
    if (sw.taxList) {
        for (const Tax &tax : o.taxes.value_or(QList<Tax>())) {
            printRow(textOf(tax.taxName) + QStringLiteral(" @") + textOf(tax.taxPer) + QLatin1Char('%'),
                money(textOf(tax.taxValue)), false, 4, 8);
            taxSum += amountOf(textOf(tax.taxValue));
        }
    }
    if (sw.serviceCharge && !isZero(textOf(o.serviceCharge)))
        printRow(info.customServiceCharge, money(textOf(o.serviceCharge)), false, 4, 8);
    if (sw.packagingCharge && !isZero(textOf(o.packagingCharge)))
        printRow(tr_("txt_packaging_charge"), money(textOf(o.packagingCharge)), false, 4, 8);
    if (sw.deliveryCharge && !isZero(textOf(o.deliveryCharge)))
        printRow(tr_("delivery_charges"), money(textOf(o.deliveryCharge)), false, 4, 8);
    // Extra charges are a list in JSON text, and each gives a row with its name, per cent and
    // value.
    if (sw.extraCharge)
        for (const Json &charge : JsonText::mapsOfText(o.extraCharges))
            printRow(memberOf(charge, "payment_mode_name") + QStringLiteral(" @") + memberOf(charge, "charges_per")
                    + QLatin1Char('%'),
                money(memberOf(charge, "charges_value")), false, 4, 8);
    if (sw.cashRounding && !roundingText.isEmpty() && !isZero(roundingText))
        printRow(tr_("cash_rounding"), money(roundingText), false, 4, 8);
    const Json tip = JsonText::mapOfText(o.tip);
    // Tests for the key, not the amount, so a tip of zero that is present still gets its row.
    if (sw.tip && JsonText::has(tip, "tip_amount"))
        printRow(tr_("txt_tip"), money(memberOf(tip, "tip_amount")), false, 4, 8);
    if (sw.amount)
        printRow(tr_("txt_amount"), money(shown.amount), false, 4, 8);
    // Tests the figure that would be printed, not the order's own discount text, so the row never
    // shows a zero discount.
    if (sw.discount && shown.discount != 0)
        printRow(tr_("txt_discount") + discountPercent, money(shown.discount), false, 4, 8);
    if (sw.totalSaving)
        printRow(tr_("total_saving"), money(totalSaving), false, 4, 8);
    if (sw.grandTotal)
        printRow(tr_("txt_total").toUpper(), money(textOf(o.grandTotal)), true, 4, 8);
    // An image sink gets its gap as a row of pixels and a network sink as a line feed. A buffer
    // gets no gap here.
    if (imageMode)
        t.addImageRow(t.format().rowSpace());
    else if (t.sink() == PrintTransport::Sink::Network)
        t.feed(1);

    // Payments.
    if (cancelledOrder)
        printOneRow(QStringLiteral("refund"), Align::Center, true);
    // Each part of a split bill takes two rows, the amount and how it was paid. The mode's name is
    // preferred, with the mode itself as the fallback.
    for (const SplitPojo &split : o.splitData.value_or(QList<SplitPojo>())) {
        printRow(tr_("txt_amount_paid"), money(textOf(split.splitAmount)), false, 4, 8);
        const QString type
            = JsonText::filled(split.paymentModeName) ? *split.paymentModeName : textOf(split.paymentMode);
        printRow(tr_("payment_type"), type, false, 4, 8);
    }
    // Mode "-2" with filled part payments lists each part. The remaining due is added when there
    // is exactly one part, the order is not cancelled and a due amount is given. This branch shuts
    // out the next one, so a part-paid bill does not also claim the whole grand total as due.
    if (payMode == QLatin1String("-2") && JsonText::filled(o.partPaymentAmt)) {
        const QList<Json> parts = JsonText::mapsOfText(o.partPaymentAmt);
        for (const Json &part : parts) {
            printRow(tr_("txt_amount_paid"), money(memberOf(part, "amount")), false, 4, 8);
            printRow(tr_("payment_type"), memberOf(part, "payment_mode_text"), false, 4, 8);
        }
        if (parts.size() == 1 && !cancelledOrder && JsonText::filled(o.partAmtDue))
            printRow(tr_("amount_due"), money(*o.partAmtDue));
    } else if (unpaid || textOf(o.paymentStatus) == QLatin1String("unpaid")) {
        printRow(tr_("amount_due"), money(textOf(o.grandTotal)));
    }
    const QString cash = textOf(o.cash);
    const QString returnCash = textOf(o.returnCash);
    // Both figures must be other than zero: exact cash, with nothing to give back, prints neither
    // row.
    if (KeyConst::retriveVal(SettingKey::PrintChangeCash) && !isZero(cash) && !isZero(returnCash)) {
        printRow(QStringLiteral("CASH"), money(cash), false, 4, 8);
        printRow(tr_("txt_change").toUpper(), money(returnCash), false, 4, 8);
    }
    if (JsonText::filled(o.walletBal))
        printOneRow(KeyConst::retriveString(SettingKey::WalletName) + QLatin1Char(' ') + tr_("txt_balance")
            + QStringLiteral(": ") + money(*o.walletBal));
    // Meant for the order detail job, and for deliveries that did not come through a channel. It
    // does not depend on the customer address switch used further up.
    if (JsonText::filled(o.custAddress) && m_jobId == PrintFormat::p_orderdetail && !channelOrder
        && textOf(o.deliveryType) == QLatin1String("delivery")) {
        printOneRow(tr_("delivery_address"));
        printOneRow(*o.custAddress);
    }
    const QString pickup = textOf(o.deliveryPickTime);
    // An unset time can arrive as an all-zero date, which must not be printed as if it were a
    // delivery time.
    if (sw.deliveryTime && (m_jobId == PrintFormat::p_placeorder || m_jobId == PrintFormat::p_deliverydetail)
        && !pickup.isEmpty() && pickup != QLatin1String("0000-00-00 00:00:00"))
        printOneRow(tr_("delivery_time") + QStringLiteral(": ") + pickup);
    printDivider();

    // Footer.
    if (info.receiptFooter.isEmpty()) {
        printOneRow(tr_("txt_thanku"));
        printOneRow(tr_("txt_visitagain"));
    } else {
        printOneRow(info.receiptFooter);
    }
    printFooterText();
    QString qrFile;
    // The footer has room for one picture, and the first setting that applies decides which: the
    // KSA code, then the UPI code, then the footer image. If the chosen code yields no file, the
    // later choices are not tried.
    if (sw.qrcodeKsa) {
        qrFile = PrintFormat::generateQRCode(timeText, money(taxSum), money(textOf(o.grandTotal)));
    } else if (sw.dynamicUpiQr && !upiId.isEmpty() && m_jobId == PrintFormat::p_placeorder) {
        // The UPI id decides here whether a code is made at all; the call itself receives just the
        // note and the total.
        qrFile = PrintFormat::generateUPIQR(qrNote, money(textOf(o.grandTotal)));
    } else if (info.printFooterImg) {
        const std::optional<QString> footer = co_await OutletHelper::getImgPath(QStringLiteral("footer_image"));
        // The same check as after the logo: the wait may have outlived the object, and the rest of
        // the bill uses its members.
        if (!self)
            co_return;
        if (footer && QFile::exists(*footer))
            printPicture(*footer, QSize(90, 90), QSize(250, 250));
    }
    if (!qrFile.isEmpty() && QFile::exists(qrFile))
        printPicture(qrFile, QSize(qrRowPixels, qrRowPixels));
    if (info.printBillBottomSpace)
        t.feed(1);
    // Comes last, once every row and picture has been sent. The job decides through m_pulse
    // whether the pulse is given.
    co_await finishReceipt(m_pulse);
}

// Merges lines that sell the same thing on the same terms and returns them in the order of their
// first appearance. What counts as the same is packed into a text key of dish, preferences, weight
// and offer or discount. Lines with status "3" are dropped, so the result can be empty.
QList<Order> OtherPrintReceipt::groupedLines(const QList<Order> &lines)
{
    QList<Order> grouped;
    // Maps a key to an index in the list, not to a pointer, because appending to the list may move
    // its elements.
    QHash<QString, qsizetype> firstOfKey;
    for (const Order &line : lines) {
        if (textOf(line.status) == QLatin1String("3"))
            continue;
        // Dish 12 with preferences "3" and a weight of 0.5 in "kg" gives "12,3,0.5kg". Parts that
        // are empty or "0" are left out of the key.
        QString key = textOf(line.dishid);
        const QString prefs = textOf(line.preferencesid);
        if (!isNoneOrZero(prefs))
            key += QLatin1Char(',') + prefs;
        const QString weight = textOf(line.weight);
        if (!isNoneOrZero(weight))
            key += QLatin1Char(',') + weight + textOf(line.unitSortName);
        const QString offer = textOf(line.offerId);
        const QString discount = textOf(line.discount);
        // An offer sets the terms by itself. Without one, the discount counts as a share of the
        // price, so 20 off 200 and 10 off 100 both end in "-10%" and merge, while 10 off 200 stays
        // apart.
        if (!isNoneOrZero(offer))
            key += QLatin1Char('-') + offer;
        else if (!discount.isEmpty() && !isZero(discount))
            key += QLatin1Char('-') + JsonText::number(divided(amountOf(discount) * 100, amountOf(textOf(line.price))))
                + QLatin1Char('%');
        const auto seen = firstOfKey.constFind(key);
        if (seen == firstOfKey.constEnd()) {
            firstOfKey.insert(key, grouped.size());
            grouped << line;
            continue;
        }
        // Summed on the copy; the order's own line stays as it was.
        Order &first = grouped[*seen];
        // The sums go into the first line of the group, whose name and rate stay as they are. Two
        // lines of 2 at 200 and 1 at 100 become 3 at 300.
        first.quantity = QString::number(int(amountOf(textOf(first.quantity))) + int(amountOf(textOf(line.quantity))));
        first.price = JsonText::number(amountOf(textOf(first.price)) + amountOf(textOf(line.price)));
        // Left unset when neither line has it, so that printReceipt still falls back to the
        // ordinary price.
        if (JsonText::filled(first.priceWithoutTax) || JsonText::filled(line.priceWithoutTax))
            first.priceWithoutTax
                = JsonText::number(amountOf(textOf(first.priceWithoutTax)) + amountOf(textOf(line.priceWithoutTax)));
        // Lines merged by their discount share keep it after the sum: 20 off 200 and 10 off 100
        // become 30 off 300, still 10%.
        if (!isZero(discount))
            first.discount = JsonText::number(amountOf(textOf(first.discount)) + amountOf(discount));
    }
    return grouped;
}
