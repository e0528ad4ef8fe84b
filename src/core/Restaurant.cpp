/*
 * Turns an outlet record from the service into a Restaurant. The reply is copied and its texts cut
 * to size, then one reader takes every field from that copy, and the reader's finish() decides at
 * the end whether the caller gets the record or none.
 */
#include "core/Restaurant.h"

#include "core/ServiceBounds.h"

std::optional<Restaurant> Restaurant::fromJson(const Json &reply, QString *error)
{
    // Every text of it ends up in the settings, on screens and on receipts.
    Json j = reply;
    // Works in place, hence the copy above. Overlong texts are only shortened, for example
    // "brand_name" to 200 characters and "address" to 4000; what fails here is a nested list of
    // more than 1000 entries.
    if (!ServiceBounds::boundRecord(j, u"outlet record", error))
        return std::nullopt;
    JsonText::Reader rd(j);
    Restaurant r;
    // Three ways to read a value as text, differing in what a missing one becomes: "null" here, an
    // empty text with the next, and an unset optional with the last. Choose by what the field's
    // users test for.
    const auto text = [&](const char *key) { return rd.form(key); };
    const auto emptyWhenMissing = [&](const char *key) { return rd.form(key, QString(u""_qs)); };
    const auto textIfSet = [&](const char *key) { return rd.isNull(key) ? OptText() : OptText(rd.form(key)); };
    // No read is checked where it stands; the outcome is settled once, in finish().
    r.id = rd.integer("id");
    r.name = text("name");
    r.address = text("address");
    r.phno = text("phno");
    r.country = text("country");
    r.email = text("email");
    r.logo = text("logo");
    r.restUniqueId = text("rest_unique_id");
    r.gstNo = text("gst_no");
    r.currency = text("currency");
    r.reportingEmails = text("reporting_emails");
    r.packagingCharge = text("packaging_charge");
    r.packChargeType = text("pack_charge_type");
    r.cashDrawer = text("cash_drawer");
    r.recipeInventory = text("recipe_inventory");
    r.startStockDeduct = text("start_stock_deduct");
    r.pin = text("pin");
    r.checkFoc = emptyWhenMissing("check_foc");
    r.focAmt = emptyWhenMissing("foc_amt");
    r.advanceOrder = emptyWhenMissing("advance_order");
    r.advOrderDuration = emptyWhenMissing("adv_order_duration");
    r.allowUpdateOrder = text("allow_update_order");
    r.allowItemWiseDiscount = text("allow_item_wise_discount");
    r.itemMasterOnApp = text("item_master_on_app");
    r.walletStatus = text("wallet_status");
    r.walletCredit = text("wallet_credit");
    r.stockExpiryModule = text("stock_expiry_module");
    r.brandUserId = text("brand_user_id");
    r.brandName = text("brand_name");
    r.typeOfBusiness = text("type_of_business");
    r.reciptFooterPhone = text("recipt_footer_phone");
    r.isCustomerAppEnabled = text("is_customer_app_enabled");
    r.decimalValue = text("decimal_value");
    r.isRoundingOn = text("is_rounding_on");
    r.roundingId = text("rounding_id");
    r.intervalNumber = text("interval_number");
    r.roundingTag = text("rounding_tag");
    r.showItemPriceWithoutTax = text("show_item_price_without_tax");
    r.checkPinAdmin = text("check_pin_admin");
    r.checkPinCashier = text("check_pin_cashier");
    r.pointsPerOneCurrency = text("points_per_one_currency");
    r.serviceCharges = text("service_charges");
    r.urbanpiperStatus = emptyWhenMissing("urbanpiper_status");
    r.tipCalculation = text("tip_calculation");
    r.tipCalculationPreference = text("tip_calculation_preference");
    r.brandStockExpiryDateModule = text("brand_stock_expiry_date_module");
    r.walletSetting = text("wallet_setting");
    r.walletName = text("wallet_name");
    r.walletAccessibility = text("wallet_accessibility");
    // The fallback repeats the member's own default in the header, so keep the two the same.
    r.outletType = rd.form("outlet_type", QStringLiteral("1"));
    // Unlike form(), text() accepts only a text or null, so a number here makes the whole record
    // fail.
    r.poRequestTo = rd.text("po_request_to");
    r.poStockApproval = rd.text("po_stock_approval");
    // An absent key gets no map entry, while a null one gets an entry holding an unset value, so
    // the two cases stay distinguishable.
    for (const char *key : STOCK_MODULE_KEYS)
        if (rd.has(key))
            r.stockModules.insert(QString::fromLatin1(key), rd.text(key));
    // These two may come as a number or a text; either is kept as text.
    r.foodCourtId = textIfSet("food_court_id");
    r.businessId = textIfSet("business_id");
    r.foodCourtUniqueid = rd.text("food_court_uniqueid");
    r.reportRestrictionPinStatus = rd.text("report_restriction_pin_status");
    r.reportRestrictionPin = rd.text("report_restriction_pin");
    return rd.finish(std::move(r), "restaurant", error);
}
