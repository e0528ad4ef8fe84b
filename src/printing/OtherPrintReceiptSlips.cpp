/*
 * Prints the report slips: sales, day balance, wallet top-up, stock, categories, summaries and a
 * QR receipt. Each slip reads its values from the JSON map in m_data and follows one course: brand
 * header, outlet details, a body of rows parted by dividers, a footer, and last finishReceipt. The
 * shared helpers print the parts that several slips have in common, and each leaves the paper
 * ready for the next part. The rows go out at once, so the order of calls is the layout.
 */
#include "core/AppLocalizations.h"
#include "orders/BalancePojo.h"
#include "orders/RItemSalePojo.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/OtherPrintReceipt.h"

#include <QFile>

// The report slips. A value a slip prints that its map or record lacks (a closed day without
// its closing balance, which some replies leave out) prints as an empty value, and the slip
// still ends with its feed, cut and pulse.

namespace {

// The maps of a list member; a missing member, or one that is not a list, counts as empty.
QList<Json> slipMaps(const Json &map, const char *key)
{
    // Entries that are not objects are skipped, so callers can look up members in each result
    // without checking its kind.
    QList<Json> out;
    if (map.is_object()) {
        const auto it = map.find(key);
        if (it != map.end() && it->is_array())
            for (const Json &e : *it)
                if (e.is_object())
                    out << e;
    }
    return out;
}

// An entry that does not convert becomes a blank record and is not dropped, so the slip keeps one
// row for each map in the list.
template <typename Record> QList<Record> slipRecords(const Json &map, const char *key)
{
    QList<Record> out;
    for (const Json &e : slipMaps(map, key))
        out << Record::fromJson(e).value_or(Record {});
    return out;
}

} // namespace

// Prints the brand name whatever the brand switch says, unlike the bill, which asks printBrandName
// first.
void OtherPrintReceipt::slipHeader()
{
    printOneRow(m_info.brandname, Align::Center, true);
    feedGap();
}

// Prints the outlet details that are switched on, then a divider even if none were. The flag
// chooses between printOneLine and printOneRow for address, phone and tax number; the restaurant
// name is a row either way.
void OtherPrintReceipt::slipOutletBlock(bool asLines)
{
    if (m_info.printLocation)
        printOneRow(m_info.restaurantName);
    // Pairs each text with its condition so that one loop serves all three. The tax number must
    // also be filled, or it would leave an empty row.
    for (const auto &[on, text] : {std::pair {m_info.printOutletAddress, m_info.restaurantAddress},
             std::pair {m_info.printOutletPhone, m_info.restaurantPhone},
             std::pair {m_info.printOutletTaxno && !m_info.gstno.isEmpty(), m_info.gstno}}) {
        if (!on)
            continue;
        if (asLines)
            printOneLine(text);
        else
            printOneRow(text);
    }
    printDivider();
}

// The time is that of printing, taken from the platform clock and turned into local time, not a
// time from the report's data. Narrow paper puts it under the user name instead of beside it.
void OtherPrintReceipt::slipStaffAndTime()
{
    const QString now = Platform::clock().now().toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    if (m_transport.isNarrow()) {
        printOneRow(m_info.username);
        printOneRow(now);
    } else {
        printRow(m_info.username, now);
    }
    printDivider();
}

void OtherPrintReceipt::slipFooter()
{
    printOneRow(tr_("txt_powered_by") + QLatin1Char(' ') + m_info.footerPhone);
}

// Sales by type come first, then the items sold. A missing list leaves its section empty, but the
// dividers and the closing steps still follow.
QCoro::Task<void> OtherPrintReceipt::printData()
{
    slipHeader();
    printOneRow(m_info.restaurantName);
    slipStaffAndTime();
    const QString totalSales = tr_("total_sales");
    for (const PayModeSale &sale : slipRecords<PayModeSale>(m_data, "sales")) {
        const QString amount = textOf(sale.sales);
        // The row whose type equals the translated total label prints its figure as it came; the
        // others go through money(). The match is on the label in the current language, so
        // changing that text also changes which row is treated this way.
        printRow(textOf(sale.type), textOf(sale.type) == totalSales ? amount : money(amount));
    }
    printDivider();
    for (const RItemSalePojo &item : slipRecords<RItemSalePojo>(m_data, "itemSales"))
        printItemRow(textOf(item.dishName), textOf(item.quantity), QString(), money(textOf(item.price)));
    printDivider();
    slipFooter();
    co_await finishReceipt(true);
}

// Serves two reports with one frame: an item list with a total, or the balance of a day. The keys
// in the map decide which.
QCoro::Task<void> OtherPrintReceipt::printBalSummary()
{
    slipHeader();
    slipOutletBlock(true);
    slipStaffAndTime();
    // The presence of the key decides, not its content: an empty item list still prints the total
    // and the column heads.
    if (JsonText::has(m_data, "items")) {
        printRow(tr_("total_sales"), money(memberOf(m_data, "total")));
        printDivider();
        printItemRow(QStringLiteral("HSN-Item Name "), QStringLiteral("Qty"), QString(), QStringLiteral("Amount"));
        printDivider();
        for (const Json &item : slipMaps(m_data, "items")) {
            const QString dish = memberOf(item, "dish_name");
            // The HSN number goes before the dish name, as in "1234-Tea"; without that key the
            // name stands alone, with no dash.
            const QString name
                = JsonText::has(item, "hsn_no") ? memberOf(item, "hsn_no") + QLatin1Char('-') + dish : dish;
            printItemRow(name, memberOf(item, "quantity"), QString(), money(memberOf(item, "total_amount")));
        }
    } else {
        // The key is tested before at(), which throws on a missing one. An absent or unreadable
        // record becomes a blank one, so its rows are printed with empty values.
        const Json sales = m_data.is_object() && m_data.contains("sales") ? m_data.at("sales") : Json::object();
        const BalancePojo day = BalancePojo::fromJson(sales).value_or(BalancePojo {});
        const Json extra = m_data.is_object() && m_data.contains("extra") ? m_data.at("extra") : Json::object();
        printRow(tr_("opening_time"), textOf(day.opTime));
        printRow(tr_("txt_opening_balance"), money(textOf(day.openingBalance)));
        printRow(tr_("closing_time"), textOf(day.currentTime));
        printRow(tr_("txt_closing_balance"), money(textOf(day.closingBalance)));
        for (const PayModeSale &sale : day.payModeSales.value_or(QList<PayModeSale>()))
            printRow(textOf(sale.type), money(textOf(sale.sales)));
        printRow(tr_("total_sales"), money(textOf(day.totalSales)));
        printRow(tr_("txt_cash_in").toUpper(), money(textOf(day.cashIn)));
        printRow(tr_("txt_cash_out").toUpper(), money(textOf(day.cashOut)));
        // Actual and expected cash, the difference and the note are optional: each row appears
        // only if its text is filled, unlike the rows above, which are printed regardless.
        const QString actual = memberOf(extra, "actual");
        if (!actual.isEmpty())
            printRow(tr_("actual_cash"), money(actual));
        const QString expected = memberOf(extra, "expected");
        if (!expected.isEmpty())
            printRow(tr_("expected_cash"), money(expected));
        const QString difference = memberOf(extra, "diffamt");
        if (!difference.isEmpty())
            printRow(tr_("txt_difference"), money(difference));
        const QString note = memberOf(extra, "comment");
        if (!note.isEmpty())
            printRow(tr_("txt_note"), note);
    }
    printDivider();
    slipFooter();
    co_await finishReceipt(true);
}

// Gives the wallet's story in order: the last balance, what was added, how it was paid and the
// balance now. These figures are taken from the map as they stand; nothing is added up here.
QCoro::Task<void> OtherPrintReceipt::printWallet()
{
    slipHeader();
    slipOutletBlock(false);
    slipStaffAndTime();
    printOneRow(tr_("txt_customer_name") + QLatin1Char(' ') + memberOf(m_data, "cust_name"));
    printOneRow(tr_("txt_customer_phone") + QLatin1Char(' ') + memberOf(m_data, "cust_phno"));
    printOneRow(QLatin1Char('#') + memberOf(m_data, "card_no"));
    printDivider();
    printRow(tr_("last_balance"), money(memberOf(m_data, "last_bal")));
    printRow(tr_("add_balance"), money(memberOf(m_data, "add_bal")));
    printRow(tr_("payment_by"), memberOf(m_data, "payment_mode"));
    printRow(tr_("current_balance"), money(memberOf(m_data, "current_bal")));
    printDivider();
    slipFooter();
    // A top-up slip leaves the drawer shut.
    co_await finishReceipt(false);
}

QCoro::Task<void> OtherPrintReceipt::printStock()
{
    slipHeader();
    printOneRow(m_info.restaurantName);
    slipStaffAndTime();
    // Walks two levels, categories and then their dishes, but prints just the dishes, as one
    // unbroken list. The stock figure is a count, so it does not go through money().
    for (const Json &category : slipMaps(m_data, "data"))
        for (const Json &dish : slipMaps(category, "dish_data"))
            printRow(memberOf(dish, "dish_name"), memberOf(dish, "in_stock"));
    printDivider();
    slipFooter();
    co_await finishReceipt(true);
}

// Two lists under their own headings, first by item and then by category. The empty third argument
// leaves the rate column blank, as these maps are read for quantity and total alone.
QCoro::Task<void> OtherPrintReceipt::printCatItem()
{
    slipHeader();
    printOneRow(m_info.restaurantName);
    slipStaffAndTime();
    printLeftRow(tr_("txt_items"));
    for (const Json &item : slipMaps(m_data, "items"))
        printItemRow(
            memberOf(item, "dish_name"), memberOf(item, "quantity"), QString(), money(memberOf(item, "total_amount")));
    printDivider();
    printLeftRow(tr_("categories"));
    for (const Json &category : slipMaps(m_data, "cat"))
        printItemRow(memberOf(category, "cuisine_name"), memberOf(category, "quantity"), QString(),
            money(memberOf(category, "total_amount")));
    printDivider();
    slipFooter();
    co_await finishReceipt(true);
}

// Order count and sales amount come first, then one row for each payment mode, then cash in and
// out. The top dishes are an optional section at the end.
QCoro::Task<void> OtherPrintReceipt::printSales()
{
    slipHeader();
    printOneRow(m_info.restaurantName);
    slipStaffAndTime();
    printRow(tr_("txt_orders"), memberOf(m_data, "total_orders"));
    printRow(tr_("txt_sales_amount"), money(memberOf(m_data, "total_sales_amount")));
    for (const PayModeSale &sale : slipRecords<PayModeSale>(m_data, "pay_mode_sales"))
        printRow(textOf(sale.type), money(textOf(sale.sales)));
    printRow(tr_("txt_cash_in"), money(memberOf(m_data, "cash_in")));
    printRow(tr_("txt_cash_out"), money(memberOf(m_data, "cash_out")));
    printDivider();
    // The rule under the top dishes closes the body; without them the one above does.
    const QList<Json> dishes = slipMaps(m_data, "dish_list");
    if (!dishes.isEmpty()) {
        printLeftRow(tr_("txt_top_dishes"));
        for (const Json &dish : dishes)
            printRow(memberOf(dish, "dish_name"), money(memberOf(dish, "count")));
        printDivider();
    }
    slipFooter();
    co_await finishReceipt(true);
}

// A fixed block of totals, then payment types, then offers. The last two print their heading and
// divider even when their lists are empty.
QCoro::Task<void> OtherPrintReceipt::printSalesSummary()
{
    slipHeader();
    printOneRow(m_info.restaurantName);
    slipStaffAndTime();
    // Takes the number of orders, printed as it is and not as money.
    printRow(tr_("total_sales"), memberOf(m_data, "total_order"));
    // Each pair joins a label's translation key to the member that holds the amount. The rows
    // print in this order, so a new total needs only a new pair in its place.
    const std::pair<const char *, const char *> amounts[]
        = {{"txt_gross_sales", "total_sales_amount"}, {"total_tax", "total_tax"}, {"txt_cash_in", "total_cash_in_amt"},
            {"txt_cash_out", "total_cash_out_amt"}, {"purchase_item_stock_amount", "total_purchase_item_stock_price"},
            {"purchase_recipe_stock_amount", "total_purchase_stock_price"}};
    for (const auto &[label, key] : amounts)
        printRow(tr_(label), money(memberOf(m_data, key)));
    printDivider();
    printLeftRow(tr_("payment_type"));
    for (const PayModeSale &sale : slipRecords<PayModeSale>(m_data, "pay_mode_sales"))
        printRow(textOf(sale.type), money(textOf(sale.sales)));
    printDivider();
    printLeftRow(tr_("txt_offer"));
    for (const Json &offer : slipMaps(m_data, "offer_data"))
        printRow(memberOf(offer, "offer_name"), money(memberOf(offer, "discount_amt")));
    printDivider();
    slipFooter();
    co_await finishReceipt(true);
}

// A short slip around a QR code, with no staff name or time. Token and invoice number follow the
// same switches as on the bill.
QCoro::Task<void> OtherPrintReceipt::printQRReceipt()
{
    slipHeader();
    printOneRow(m_info.restaurantName);
    if (m_info.printToken)
        printOneRow(tr_("txt_token").toUpper() + QStringLiteral(" # ") + memberOf(m_data, "token"));
    if (m_info.printInvoiceNo)
        printOneRow(tr_("invoice_no").toUpper() + QStringLiteral(" # ") + memberOf(m_data, "order_no"));
    printOneRow(tr_("txt_total") + memberOf(m_data, "total"));
    printDivider();
    // The code is made from the "text" member. If no file comes of it, the picture is left out and
    // the slip still prints its total, footer and closing step.
    const QString qr = PrintFormat::generateTextQRCode(memberOf(m_data, "text"));
    if (!qr.isEmpty() && QFile::exists(qr))
        printPicture(qr, QSize(qrRowPixels, qrRowPixels));
    printDivider();
    // Uses the default footer text here, where the other slips call slipFooter.
    printOneRow(PrintFormat::defFooterTxt());
    co_await finishReceipt(true);
}
