#include "catalog/RoundingPojo.h"

#include "core/KeyConst.h"
#include "customers/DBCustFields.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <initializer_list>

namespace {

using Keys = std::initializer_list<const char *>;

// A JSON string or null; absent reads as null.
const Keys TEXT {"is_rounding_on", "show_item_price_without_tax", "check_pin_admin", "check_pin_cashier",
    "points_per_one_currency", "service_charges", "urbanpiper_status", "is_customer_app_enabled", "tip_calculation",
    "tip_calculation_preference", "cust_card_membership_enable", "brand_name", "name", "address", "phno", "logo",
    "gst_no", "currency", "reporting_emails", "cash_drawer", "recipe_inventory", "start_stock_deduct", "check_foc",
    "advance_order", "allow_update_order", "allow_item_wise_discount", "item_master_on_app", "paytm_enable",
    "edc_status", "edc_payment_mode", "dynamicqr_status", "dynamicqr_payment_mode", "paymentrequest_status",
    "paymentrequest_payment_mode", "phonepe_enable", "phonepe_mapped_pay_mode", "phonepe_upi_dynamic_qrcode",
    "recipt_footer_phone", "is_data_updated", "kiosk_url", "sms_setting", "payment_wise_charges",
    "razorpay_instore_cloud_payment_mode", "razorpay_instore_cloud_enable", "cancel_previous_date_orders_status",
    "admin_access_from_order_screen_status", "salesman_selection_setting"};
// Any value as its text; absent or null reads as "null".
const Keys ANY_AS_TEXT {
    "decimal_value", "rounding_id", "pin", "type_of_business", "packaging_charge", "adv_order_duration", "foc_amt"};
// Read only when present, as a string or null.
const Keys OPTIONAL_TEXT {"bharatpe_enable", "bharatpe_edc_status", "bharatpe_dynamicqr_status",
    "bharatpe_dynamicqr_payment_mode", "bharatpe_edc_payment_mode", "nmi_enable", "nmi_payment_mode", "category_tag",
    "bingage_enable", "werafoods_status", "canteen_module", "allow_other_pay_modes", "report_restriction_pin_status",
    "report_restriction_pin", "advance_bank_deposite", "pelmo_dinein_status", "pinelabs_enable",
    "pinelabs_mapped_pay_mode", "dinein_order_update_after_print_status", "upload_photo_per_order_status"};
// Read only when present and not null, any value as its text.
const Keys PRESENT_AS_TEXT {"werafood_merchant_id", "loyalty_offer_exist", "volm_enable", "upi_id", "reelo_enable"};
// Read only when present and not null, as a string.
const Keys PRESENT_TEXT {"cancel_order_pin", "printer_settings_pin", "manual_discount_pin", "end_day_pin",
    "change_pay_mode_pin", "duplicate_print_pin", "cancel_item_dinein_pin", "cancel_order_pin_status",
    "printer_settings_pin_status", "manual_discount_pin_status", "end_day_pin_status", "change_pay_mode_pin_status",
    "duplicate_print_pin_status", "cancel_item_dinein_pin_status"};

// The PIN rows and their status rows: the value, unset giving "".
const std::initializer_list<std::pair<const char *, const char *>> VALUE_ROWS {
    {"manual_discount_pin", "pin_manual_discount"}, {"manual_discount_pin_status", "pin_manual_discount_status"},
    {"cancel_item_dinein_pin", "pin_cancel_item_dinein"},
    {"cancel_item_dinein_pin_status", "pin_cancel_item_dinein_status"}, {"duplicate_print_pin", "pin_duplicate_print"},
    {"duplicate_print_pin_status", "pin_duplicate_print_status"}, {"end_day_pin", "pin_end_day"},
    {"end_day_pin_status", "pin_end_day_status"}, {"change_pay_mode_pin", "pin_change_paymode"},
    {"change_pay_mode_pin_status", "pin_change_paymode_status"}, {"cancel_order_pin", "pin_cancel_order"},
    {"cancel_order_pin_status", "pin_cancel_order_status"}, {"printer_settings_pin", "pin_printer_settings"},
    {"printer_settings_pin_status", "pin_printer_settings_status"},
    {"cancel_previous_date_orders_status", "cancel_previous_date_orders_status"},
    {"admin_access_from_order_screen_status", "allow_cashier_admin"},
    {"razorpay_instore_cloud_enable", "razorpay_enable"}};

// The rows that store the text of a field ("null" when unset).
const std::initializer_list<std::pair<const char *, const char *>> TEXT_ROWS {
    {"show_item_price_without_tax", "show_pricewt"}, {"pin", "outlet_pin"}, {"points_per_one_currency", "amount_point"},
    {"decimal_value", "dval"}, {"name", "restaurant_name"}, {"address", "restaurant_address"},
    {"phno", "restaurant_phone"}, {"logo", "restaurant_img"}, {"gst_no", "gstno"}, {"currency", "currency"},
    {"cash_drawer", "cash_drawer"}, {"brand_name", "brandname"}, {"type_of_business", "type"},
    {"reporting_emails", "emails"}, {"recipe_inventory", "truck_inv"}, {"start_stock_deduct", "deduct"},
    {"recipt_footer_phone", "footer_phone"}, {"packaging_charge", "packaging_charge"}};

} // namespace

std::optional<RoundingPojo> RoundingPojo::fromJson(const Json &obj, QString *error)
{
    const auto fail = [&](const QString &why) -> std::optional<RoundingPojo> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!obj.is_object())
        return fail(QStringLiteral("sync_data: not a map"));
    JsonText::Reader r(obj);
    RoundingPojo p;
    const auto put = [&](const char *key, OptText value) { p.m_fields.insert(QLatin1String(key), std::move(value)); };
    for (const char *key : TEXT)
        put(key, r.text(key));
    for (const char *key : ANY_AS_TEXT)
        put(key, r.form(key));
    for (const char *key : OPTIONAL_TEXT)
        if (r.has(key))
            put(key, r.text(key));
    for (const char *key : PRESENT_AS_TEXT)
        if (!r.isNull(key))
            put(key, r.form(key));
    for (const char *key : PRESENT_TEXT)
        if (!r.isNull(key))
            put(key, r.text(key));
    put("allow_payment", r.has("allow_payment") ? r.form("allow_payment") : QStringLiteral("true"));
    for (const char *key : {"interval_number", "rounding_tag", "settlement_restriction"})
        put(key, r.has(key) ? r.form(key) : QString(u""_qs));
    p.m_customFields = r.list<FieldPojo>("customer_custom_fields", FieldPojo::fromJson);
    if (!r.ok())
        return fail(QStringLiteral("sync_data: ") + r.error());
    return p;
}

bool RoundingPojo::saveToSettings(bool fromHome, QString *error) const
{
    bool ok = true;
    const auto text
        = [&](const char *key, const QString &value) { ok = KeyConst::saveString(QLatin1String(key), value) && ok; };
    const auto flag = [&](const char *key, bool on) { ok = KeyConst::saveVal(QLatin1String(key), on) && ok; };
    // The payment mode of an integration when its status is "true", otherwise "".
    const auto modeWhen = [&](bool on, const char *modeKey) { return on ? textOf(modeKey) : QString(u""_qs); };

    KeyConst::Batch batch;
    const bool rounding = is("is_rounding_on", "on") && textOf("rounding_id") != QLatin1String("0");
    if (rounding) {
        const Json info {{"val_interval", JsonText::toStd(valueOf("interval_number"))},
            {"rule_tag", JsonText::toStd(valueOf("rounding_tag"))},
            {"rounding_id", JsonText::toStd(textOf("rounding_id"))}};
        text("roundinfo", JsonText::dump(info));
    }
    flag("isRoundFmt", rounding);
    flag("cashier_per", !is("allow_payment", "false"));
    for (const auto &[from, to] : TEXT_ROWS)
        text(to, textOf(from));
    flag("service_charge", !valueOf("service_charges").isEmpty() && !is("service_charges", "disable"));
    flag("askpin", is("check_pin_admin", "true"));
    flag("cashierPin", is("check_pin_cashier", "true"));
    flag("online_order", is("urbanpiper_status", "on"));
    text("foc_limit_val", valueOf("foc_amt").isEmpty() ? QStringLiteral("0") : textOf("foc_amt"));
    flag("checkfoc", is("check_foc", "true"));
    flag("cust_app", is("is_customer_app_enabled", "yes"));
    text("advance_order", textOf("advance_order"));
    text("max_date", textOf("adv_order_duration"));
    flag("allow_update_order", is("allow_update_order", "enable"));
    flag("item_discount", is("allow_item_wise_discount", "enable"));
    flag("item_master", !is("item_master_on_app", "disable"));
    text("Kiosk", textOf("kiosk_url"));
    text("tip_cal", textOf("tip_calculation"));
    text("tip_pref", textOf("tip_calculation_preference"));
    text("cust_card_membership", textOf("cust_card_membership_enable"));
    text("phonepe_status", textOf("phonepe_enable"));
    text("phonepe_paymode", textOf("phonepe_mapped_pay_mode"));
    text("phonepe_paymode_qrcode", textOf("phonepe_upi_dynamic_qrcode"));
    text("paytm_status", textOf("paytm_enable"));
    text("paytm_qrcode_status", textOf("dynamicqr_status"));
    text("paytm_edc_status", textOf("edc_status"));
    text("paytm_paymentreq_status", textOf("paymentrequest_status"));
    text("paytm_paymode_qrcode", modeWhen(is("dynamicqr_status", "true"), "dynamicqr_payment_mode"));
    text("paytm_paymode_cm", modeWhen(is("edc_status", "true"), "edc_payment_mode"));
    text("paytm_paymode_pr", modeWhen(is("paymentrequest_status", "true"), "paymentrequest_payment_mode"));
    text("endday_restriction", valueOf("settlement_restriction"));
    if (field("sms_setting"))
        text("sms_settings", valueOf("sms_setting"));
    if (field("payment_wise_charges"))
        text("payment_wise_charges", valueOf("payment_wise_charges"));
    const bool bharatpe = is("bharatpe_enable", "true");
    if (bharatpe && is("bharatpe_dynamicqr_status", "true"))
        text("bharatpe_paymode_qrcode", valueOf("bharatpe_dynamicqr_payment_mode"));
    if (bharatpe && is("bharatpe_edc_status", "true"))
        text("bharatpe_paymode_cm", valueOf("bharatpe_edc_payment_mode"));
    if (is("nmi_enable", "true"))
        text("nmi_paymode", valueOf("nmi_payment_mode"));
    const bool pinelabs = is("pinelabs_enable", "true") && !valueOf("pinelabs_mapped_pay_mode").isEmpty();
    text("pinelab_paymode", pinelabs ? valueOf("pinelabs_mapped_pay_mode") : QString(u""_qs));
    flag("category_tag", is("category_tag", "enable"));
    flag("bingage_loyalty", is("bingage_enable", "true"));
    const bool wera = is("werafoods_status", "on");
    text("wera_food_merchantid", wera ? valueOf("werafood_merchant_id") : QString(u""_qs));
    flag("wera_food_order", wera);
    flag("loyalty_offer", is("loyalty_offer_exist", "true"));
    flag("volm_point", is("volm_enable", "true"));
    text("upi_id", valueOf("upi_id"));
    flag("reelo", is("reelo_enable", "true"));
    for (const auto &[from, to] : VALUE_ROWS)
        text(to, valueOf(from));
    text("razorpay_payment_mode",
        modeWhen(is("razorpay_instore_cloud_enable", "enable"), "razorpay_instore_cloud_payment_mode"));
    flag("salseman_selection", is("salesman_selection_setting", "enable"));
    const bool canteen = is("canteen_module", "enable");
    flag("canteen", canteen);
    if (canteen && !fromHome)
        flag("quick_mode", true);
    flag("allow_other_payment_mode", is("allow_other_pay_modes", "true"));
    text("pin_report", valueOf("report_restriction_pin"));
    text("pin_report_status", valueOf("report_restriction_pin_status"));
    flag("advance_bank_deposite", is("advance_bank_deposite", "on"));

    ok = DBCustFields::deleteAll() && ok;
    if (m_customFields)
        for (const FieldPojo &f : *m_customFields)
            ok = DBCustFields::addField(f) >= 0 && ok;

    if (is("pelmo_dinein_status", "enable"))
        flag("dinein_view", true);
    flag("print_update_dinein_order", is("dinein_order_update_after_print_status", "enable"));
    flag("upload_order_photo", is("upload_photo_per_order_status", "enable"));
    text("updatetime", Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    if (ok && batch.commit())
        return true;
    if (error)
        *error = QStringLiteral("outlet settings not stored");
    return false;
}
