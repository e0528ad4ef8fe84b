/*
 * Reads the outlet's settings reply into a hash of optional texts and writes them out as the
 * application's settings. The key tables decide how strictly each value is read and what a missing
 * one becomes; the two row tables and the lines of saveToSettings decide where it goes. fromJson
 * must succeed first, since saveToSettings works only from the fields it collected. All writes,
 * including the replaced custom-field table, belong to one batch that is committed at the end.
 */
#include "catalog/RoundingPojo.h"

#include "catalog/DBCustFields.h"
#include "core/KeyConst.h"
#include "core/ReplySettings.h"
#include "core/SettingKeys.h"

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
    "razorpay_instore_cloud_payment_mode", "razorpay_instore_cloud_enable", "admin_access_from_order_screen_status",
    "salesman_selection_setting"};
// Any value as its text; absent or null reads as "null".
const Keys ANY_AS_TEXT {
    "decimal_value", "rounding_id", "pin", "type_of_business", "packaging_charge", "adv_order_duration", "foc_amt"};
// Read only when present, as a string or null.
const Keys OPTIONAL_TEXT {"bharatpe_enable", "bharatpe_edc_status", "bharatpe_dynamicqr_status",
    "bharatpe_dynamicqr_payment_mode", "bharatpe_edc_payment_mode", "nmi_enable", "nmi_payment_mode", "category_tag",
    "bingage_enable", "werafoods_status", "canteen_module", "allow_other_pay_modes", "report_restriction_pin_status",
    "report_restriction_pin", "advance_bank_deposite", "pelmo_dinein_status", "pinelabs_enable",
    "pinelabs_mapped_pay_mode", "dinein_order_update_after_print_status", "upload_photo_per_order_status",
    "cancel_previous_date_orders_status"};
// Read only when present and not null, any value as its text.
const Keys PRESENT_AS_TEXT {"werafood_merchant_id", "loyalty_offer_exist", "volm_enable", "upi_id", "reelo_enable"};
// Read only when present and not null, as a string.
const Keys PRESENT_TEXT {"cancel_order_pin", "printer_settings_pin", "manual_discount_pin", "end_day_pin",
    "change_pay_mode_pin", "duplicate_print_pin", "cancel_item_dinein_pin", "cancel_order_pin_status",
    "printer_settings_pin_status", "manual_discount_pin_status", "end_day_pin_status", "change_pay_mode_pin_status",
    "duplicate_print_pin_status", "cancel_item_dinein_pin_status"};

// The PIN rows and their status rows: the value, unset giving "".
const std::initializer_list<std::pair<const char *, QLatin1StringView>> VALUE_ROWS {
    {"manual_discount_pin", SettingKey::PinManualDiscount},
    {"manual_discount_pin_status", SettingKey::PinManualDiscountStatus},
    {"cancel_item_dinein_pin", SettingKey::PinCancelItemDinein},
    {"cancel_item_dinein_pin_status", SettingKey::PinCancelItemDineinStatus},
    {"duplicate_print_pin", SettingKey::PinDuplicatePrint},
    {"duplicate_print_pin_status", SettingKey::PinDuplicatePrintStatus}, {"end_day_pin", SettingKey::PinEndDay},
    {"end_day_pin_status", SettingKey::PinEndDayStatus}, {"change_pay_mode_pin", SettingKey::PinChangePayMode},
    {"change_pay_mode_pin_status", SettingKey::PinChangePayModeStatus},
    {"cancel_order_pin", SettingKey::PinCancelOrder}, {"cancel_order_pin_status", SettingKey::PinCancelOrderStatus},
    {"printer_settings_pin", SettingKey::PinPrinterSettings},
    {"printer_settings_pin_status", SettingKey::PinPrinterSettingsStatus},
    {"admin_access_from_order_screen_status", SettingKey::AllowCashierAdmin},
    {"razorpay_instore_cloud_enable", SettingKey::RazorpayEnable}};

// The rows that store the text of a field ("null" when unset).
const std::initializer_list<std::pair<const char *, QLatin1StringView>> TEXT_ROWS {
    {"show_item_price_without_tax", SettingKey::ShowPriceWithoutTax}, {"pin", SettingKey::OutletPin},
    {"points_per_one_currency", SettingKey::AmountPoint}, {"name", SettingKey::RestaurantName},
    {"address", SettingKey::RestaurantAddress}, {"phno", SettingKey::RestaurantPhone},
    {"logo", SettingKey::RestaurantImg}, {"gst_no", SettingKey::GstNo}, {"currency", SettingKey::Currency},
    {"cash_drawer", SettingKey::CashDrawer}, {"brand_name", SettingKey::BrandName},
    {"type_of_business", SettingKey::BusinessType}, {"reporting_emails", SettingKey::ReportEmails},
    {"recipe_inventory", SettingKey::RecipeInventory}, {"start_stock_deduct", SettingKey::StartStockDeduct},
    {"recipt_footer_phone", SettingKey::FooterPhone}, {"packaging_charge", SettingKey::PackagingCharge}};

} // namespace

// Works through the key tables one reading rule at a time. A new key must be listed in a table or
// read here by hand: otherwise field() is unset, and the save silently stores "", "null" or an off
// flag for it.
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
    // An unset value still creates an entry, so has() is true for it while field() gives nothing.
    const auto put = [&](const char *key, OptText value) { p.m_fields.insert(QLatin1String(key), std::move(value)); };
    // These entries exist even for keys the reply lacks, so has() says nothing about the reply
    // here; use field() instead.
    for (const char *key : TEXT)
        put(key, r.text(key));
    // Numbers are accepted here, but a missing value becomes the text "null", so valueOf() does
    // not give "" for it.
    for (const char *key : ANY_AS_TEXT)
        put(key, r.form(key));
    // A null is recorded as an unset entry and a missing key not at all. That lets has() tell the
    // two apart, which the save needs for cancel_previous_date_orders_status.
    for (const char *key : OPTIONAL_TEXT)
        if (r.has(key))
            put(key, r.text(key));
    // Nulls are skipped because form() would turn them into the text "null"; left out, they read
    // as "" through valueOf().
    for (const char *key : PRESENT_AS_TEXT)
        if (!r.isNull(key))
            put(key, r.form(key));
    for (const char *key : PRESENT_TEXT)
        if (!r.isNull(key))
            put(key, r.text(key));
    // A reply without this key leaves cashiers their permission, since the save withdraws it only
    // for "false".
    put("allow_payment", r.has("allow_payment") ? r.form("allow_payment") : QStringLiteral("true"));
    // Missing gives "" here, unlike the "null" of the other values read in text form.
    for (const char *key : {"interval_number", "rounding_tag", "settlement_restriction"})
        put(key, r.has(key) ? r.form(key) : QString(u""_qs));
    p.m_customFields = r.list<FieldPojo>("customer_custom_fields", FieldPojo::fromJson);
    // The reader is asked once, after all reads: a single value that does not fit discards the
    // whole record, so a half-read reply is not saved.
    if (!r.ok())
        return fail(QStringLiteral("sync_data: ") + r.error());
    return p;
}

// Writes every row even after one has failed and decides at the end whether the batch is
// committed. Many rows are overwritten when the reply lacks their field, while some keep their
// stored value, so check which kind a setting is before changing its line.
bool RoundingPojo::saveToSettings(bool fromHome, QString *error) const
{
    bool ok = true;
    // The write stands left of && so that it still runs after an earlier failure, while ok stays
    // false once any write has failed.
    const auto text = [&](QLatin1StringView key, const QString &value) { ok = KeyConst::saveString(key, value) && ok; };
    const auto flag = [&](QLatin1StringView key, bool on) { ok = KeyConst::saveVal(key, on) && ok; };
    // The payment mode of an integration when its status is "true", otherwise "".
    const auto modeWhen = [&](bool on, const char *modeKey) { return on ? textOf(modeKey) : QString(u""_qs); };

    // Opened before the first write so that all of them fall inside it; leaving the function
    // without a commit drops them.
    KeyConst::Batch batch;
    // Settings left at their old value because the reply gave nothing usable; logged after the
    // commit.
    QStringList kept;
    // Rounding needs both the switch "on" and a rule id other than "0".
    const bool rounding = is("is_rounding_on", "on") && textOf("rounding_id") != QLatin1String("0");
    if (rounding) {
        // These are the key names RoundHelper reads. With interval "0.05" and tag "1",
        // applyRoundFormat turns 12.37 into 12.35; a tag that is not a number leaves amounts
        // unrounded.
        const Json info {{"val_interval", JsonText::toStd(valueOf("interval_number"))},
            {"rule_tag", JsonText::toStd(valueOf("rounding_tag"))},
            {"rounding_id", JsonText::toStd(textOf("rounding_id"))}};
        text(SettingKey::RoundingInfo, JsonText::dump(info));
    }
    // With rounding off, only this flag changes; the rule stored earlier stays in its setting.
    flag(SettingKey::IsRoundingOn, rounding);
    flag(SettingKey::CashierPermission, !is("allow_payment", "false"));
    // An unset field overwrites its row with the text "null", so readers of these rows have to
    // expect that word.
    for (const auto &[from, to] : TEXT_ROWS)
        text(to, textOf(from));
    // Without a usable number of decimal places the stored one stays, since money formatting
    // depends on it.
    if (const std::optional<QString> places = ReplySettings::decimalPlaces(textOf("decimal_value")))
        text(SettingKey::DecimalPlaces, *places);
    else
        kept.append(SettingKey::DecimalPlaces);
    // Any text other than "disable" switches the charge on; unset or empty leaves it off.
    flag(SettingKey::ServiceCharge, !valueOf("service_charges").isEmpty() && !is("service_charges", "disable"));
    // is() compares the exact text, case included, and an unset field matches nothing. The word
    // for "on" differs from field to field ("true", "on", "yes", "enable"), and a wrong one
    // quietly stores false.
    flag(SettingKey::AskPin, is("check_pin_admin", "true"));
    flag(SettingKey::CashierPin, is("check_pin_cashier", "true"));
    flag(SettingKey::OnlineOrder, is("urbanpiper_status", "on"));
    text(SettingKey::FocLimitVal, valueOf("foc_amt").isEmpty() ? QStringLiteral("0") : textOf("foc_amt"));
    flag(SettingKey::CheckFoc, is("check_foc", "true"));
    flag(SettingKey::CustomerApp, is("is_customer_app_enabled", "yes"));
    text(SettingKey::AdvanceOrder, textOf("advance_order"));
    text(SettingKey::AdvanceOrderMaxDate, textOf("adv_order_duration"));
    flag(SettingKey::AllowUpdateOrder, is("allow_update_order", "enable"));
    flag(SettingKey::ItemDiscount, is("allow_item_wise_discount", "enable"));
    // Reversed against the line above: a missing value leaves the item master on, and only
    // "disable" turns it off.
    flag(SettingKey::ItemMaster, !is("item_master_on_app", "disable"));
    text(SettingKey::KioskUrl, textOf("kiosk_url"));
    text(SettingKey::TipCalculation, textOf("tip_calculation"));
    text(SettingKey::TipPreference, textOf("tip_calculation_preference"));
    text(SettingKey::CustomerCardMembership, textOf("cust_card_membership_enable"));
    text(SettingKey::PhonePeStatus, textOf("phonepe_enable"));
    text(SettingKey::PhonePePayMode, textOf("phonepe_mapped_pay_mode"));
    text(SettingKey::PhonePePayModeQrCode, textOf("phonepe_upi_dynamic_qrcode"));
    text(SettingKey::PaytmStatus, textOf("paytm_enable"));
    text(SettingKey::PaytmQrCodeStatus, textOf("dynamicqr_status"));
    text(SettingKey::PaytmEdcStatus, textOf("edc_status"));
    text(SettingKey::PaytmPaymentRequestStatus, textOf("paymentrequest_status"));
    // The mode is blanked when its status is not "true", so a mode from an earlier sync does not
    // outlive the integration. If the status is on but the mode is unset, "null" is stored.
    text(SettingKey::PaytmPayModeQrCode, modeWhen(is("dynamicqr_status", "true"), "dynamicqr_payment_mode"));
    text(SettingKey::PaytmPayModeCm, modeWhen(is("edc_status", "true"), "edc_payment_mode"));
    text(SettingKey::PaytmPayModePr, modeWhen(is("paymentrequest_status", "true"), "paymentrequest_payment_mode"));
    text(SettingKey::EndDayRestriction, valueOf("settlement_restriction"));
    // Missing or null keeps the stored text, for this setting and for the payment-wise charges.
    if (field("sms_setting"))
        text(SettingKey::SmsSettings, valueOf("sms_setting"));
    if (field("payment_wise_charges"))
        text(SettingKey::PaymentWiseCharges, valueOf("payment_wise_charges"));
    // These modes are written only while the integration and its own status are both on; otherwise
    // the stored mode stays, unlike the Paytm modes above.
    const bool bharatpe = is("bharatpe_enable", "true");
    if (bharatpe && is("bharatpe_dynamicqr_status", "true"))
        text(SettingKey::BharatPePayModeQrCode, valueOf("bharatpe_dynamicqr_payment_mode"));
    if (bharatpe && is("bharatpe_edc_status", "true"))
        text(SettingKey::BharatPePayModeCm, valueOf("bharatpe_edc_payment_mode"));
    if (is("nmi_enable", "true"))
        text(SettingKey::NmiPayMode, valueOf("nmi_payment_mode"));
    // Pine Labs counts as on only with a mapped payment mode, and its row is blanked otherwise.
    const bool pinelabs = is("pinelabs_enable", "true") && !valueOf("pinelabs_mapped_pay_mode").isEmpty();
    text(SettingKey::PineLabsPayMode, pinelabs ? valueOf("pinelabs_mapped_pay_mode") : QString(u""_qs));
    flag(SettingKey::CategoryTag, is("category_tag", "enable"));
    flag(SettingKey::BingageLoyalty, is("bingage_enable", "true"));
    // The merchant id and the order flag follow the same status, so the id is blanked when the
    // flag goes off.
    const bool wera = is("werafoods_status", "on");
    text(SettingKey::WeraFoodMerchantId, wera ? valueOf("werafood_merchant_id") : QString(u""_qs));
    flag(SettingKey::WeraFoodOrder, wera);
    flag(SettingKey::LoyaltyOffer, is("loyalty_offer_exist", "true"));
    flag(SettingKey::VolmPoint, is("volm_enable", "true"));
    text(SettingKey::UpiId, valueOf("upi_id"));
    flag(SettingKey::Reelo, is("reelo_enable", "true"));
    // An unset PIN or status is written as "", so one removed in the back office is cleared here
    // too.
    for (const auto &[from, to] : VALUE_ROWS)
        text(to, valueOf(from));
    // A stock-module status, as at sign-in: kept when the reply leaves it out.
    if (has("cancel_previous_date_orders_status"))
        text(SettingKey::CancelPreviousDateOrdersStatus, valueOf("cancel_previous_date_orders_status"));
    else
        kept.append(SettingKey::CancelPreviousDateOrdersStatus);
    // Tests the same field whose raw text the loop above stores as the Razorpay status.
    text(SettingKey::RazorpayPaymentMode,
        modeWhen(is("razorpay_instore_cloud_enable", "enable"), "razorpay_instore_cloud_payment_mode"));
    flag(SettingKey::SalesmanSelection, is("salesman_selection_setting", "enable"));
    const bool canteen = is("canteen_module", "enable");
    flag(SettingKey::Canteen, canteen);
    // Quick mode is only ever switched on here; a disabled canteen module leaves it as it is.
    if (canteen && !fromHome)
        flag(SettingKey::QuickMode, true);
    flag(SettingKey::AllowOtherPaymentMode, is("allow_other_pay_modes", "true"));
    text(SettingKey::PinReport, valueOf("report_restriction_pin"));
    text(SettingKey::PinReportStatus, valueOf("report_restriction_pin_status"));
    flag(SettingKey::AdvanceBankDeposit, is("advance_bank_deposite", "on"));

    // The table is emptied first so that fields dropped in the back office disappear. A reply
    // without a list therefore leaves it empty, and a failed insert brings the old rows back with
    // the rest of the batch.
    ok = DBCustFields::deleteAll() && ok;
    if (m_customFields)
        for (const FieldPojo &f : *m_customFields)
            ok = DBCustFields::addField(f) >= 0 && ok;

    // Any other status leaves the current view alone instead of switching it off.
    if (is("pelmo_dinein_status", "enable"))
        flag(SettingKey::DineinView, true);
    flag(SettingKey::PrintUpdateDineinOrder, is("dinein_order_update_after_print_status", "enable"));
    flag(SettingKey::UploadOrderPhoto, is("upload_photo_per_order_status", "enable"));

    // The commit is not even tried after a failed write, and its own failure is reported the same
    // way.
    if (ok && batch.commit()) {
        ReplySettings::logKept(QStringLiteral("sync_data"), kept);
        return true;
    }
    if (error)
        *error = QStringLiteral("outlet settings not stored");
    return false;
}
