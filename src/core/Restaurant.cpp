#include "core/Restaurant.h"

namespace {

QString text(const Json &j, const char *key)
{
    return JsonText::get(j, key);
}

std::optional<QString> textIfSet(const Json &j, const char *key)
{
    if (JsonText::isNull(j, key))
        return std::nullopt;
    return JsonText::get(j, key);
}

} // namespace

Restaurant Restaurant::fromJson(const Json &j)
{
    Restaurant r;
    JsonText::requireObject(j, "restaurant");
    r.id = JsonText::integerOrNull(j, "id");
    r.name = text(j, "name");
    r.address = text(j, "address");
    r.phno = text(j, "phno");
    r.country = text(j, "country");
    r.email = text(j, "email");
    r.logo = text(j, "logo");
    r.restUniqueId = text(j, "rest_unique_id");
    r.gstNo = text(j, "gst_no");
    r.currency = text(j, "currency");
    r.reportingEmails = text(j, "reporting_emails");
    r.packagingCharge = text(j, "packaging_charge");
    r.packChargeType = text(j, "pack_charge_type");
    r.cashDrawer = text(j, "cash_drawer");
    r.recipeInventory = text(j, "recipe_inventory");
    r.startStockDeduct = text(j, "start_stock_deduct");
    r.pin = text(j, "pin");
    r.checkFoc = JsonText::get(j, "check_foc", QString(u""_qs));
    r.focAmt = JsonText::get(j, "foc_amt", QString(u""_qs));
    r.advanceOrder = JsonText::get(j, "advance_order", QString(u""_qs));
    r.advOrderDuration = JsonText::get(j, "adv_order_duration", QString(u""_qs));
    r.allowUpdateOrder = text(j, "allow_update_order");
    r.allowItemWiseDiscount = text(j, "allow_item_wise_discount");
    r.itemMasterOnApp = text(j, "item_master_on_app");
    r.walletStatus = text(j, "wallet_status");
    r.walletCredit = text(j, "wallet_credit");
    r.stockExpiryModule = text(j, "stock_expiry_module");
    r.brandUserId = text(j, "brand_user_id");
    r.brandName = text(j, "brand_name");
    r.typeOfBusiness = text(j, "type_of_business");
    r.reciptFooterPhone = text(j, "recipt_footer_phone");
    r.isCustomerAppEnabled = text(j, "is_customer_app_enabled");
    r.decimalValue = text(j, "decimal_value");
    r.isRoundingOn = text(j, "is_rounding_on");
    r.roundingId = text(j, "rounding_id");
    r.intervalNumber = text(j, "interval_number");
    r.roundingTag = text(j, "rounding_tag");
    r.showItemPriceWithoutTax = text(j, "show_item_price_without_tax");
    r.checkPinAdmin = text(j, "check_pin_admin");
    r.checkPinCashier = text(j, "check_pin_cashier");
    r.pointsPerOneCurrency = text(j, "points_per_one_currency");
    r.serviceCharges = text(j, "service_charges");
    r.urbanpiperStatus = JsonText::get(j, "urbanpiper_status", QString(u""_qs));
    r.tipCalculation = text(j, "tip_calculation");
    r.tipCalculationPreference = text(j, "tip_calculation_preference");
    r.brandStockExpiryDateModule = text(j, "brand_stock_expiry_date_module");
    r.walletSetting = text(j, "wallet_setting");
    r.walletName = text(j, "wallet_name");
    r.walletAccessibility = text(j, "wallet_accessibility");
    r.outletType = JsonText::get(j, "outlet_type", QStringLiteral("1"));
    r.poRequestTo = JsonText::textOrNull(j, "po_request_to");
    r.poStockApproval = JsonText::textOrNull(j, "po_stock_approval");
    for (const char *key : STOCK_MODULE_KEYS)
        r.stockModules.insert(QString::fromLatin1(key), JsonText::textOrNull(j, key));
    r.foodCourtId = textIfSet(j, "food_court_id");
    r.businessId = textIfSet(j, "business_id");
    r.foodCourtUniqueid = JsonText::textOrNull(j, "food_court_uniqueid");
    r.reportRestrictionPinStatus = JsonText::textOrNull(j, "report_restriction_pin_status");
    r.reportRestrictionPin = JsonText::textOrNull(j, "report_restriction_pin");
    return r;
}
