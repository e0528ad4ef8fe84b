#pragma once

#include <QLatin1StringView>

#include <array>

// The names of the stored settings (KeyConst reads and writes them), so that a mistyped key is a
// compile error rather than a setting that silently reads as unset. Every key is named here once;
// a key built at run time is built from names here.
//
// After the keys, the service's codes that some settings hold: which kind of business, outlet or
// staff member a stored value stands for.
namespace SettingKey {

// The outlet and its brand, from the sign-in and start-up records
inline constexpr QLatin1StringView RestId {"rest_id"};
inline constexpr QLatin1StringView RestUniqId {"rest_uniq_id"};
inline constexpr QLatin1StringView RestaurantName {"restaurant_name"};
inline constexpr QLatin1StringView RestaurantUserName {"restaurant_user_name"};
inline constexpr QLatin1StringView RestaurantAddress {"restaurant_address"};
inline constexpr QLatin1StringView RestaurantPhone {"restaurant_phone"};
inline constexpr QLatin1StringView RestaurantEmail {"restaurant_email"};
inline constexpr QLatin1StringView RestaurantImg {"restaurant_img"};
inline constexpr QLatin1StringView RestCountry {"rest_country"};
// The outlet's telephone country code.
inline constexpr QLatin1StringView CountryCode {"countrycode"};
inline constexpr QLatin1StringView GstNo {"gstno"};
inline constexpr QLatin1StringView Currency {"currency"};
inline constexpr QLatin1StringView BrandName {"brandname"};
inline constexpr QLatin1StringView BrandId {"brand_id"};
inline constexpr QLatin1StringView BusinessId {"business_id"};
inline constexpr QLatin1StringView ResellerId {"reseller_id"};
inline constexpr QLatin1StringView BusinessType {"type"};
inline constexpr QLatin1StringView OutletType {"outlet_type"};
inline constexpr QLatin1StringView DeviceCode {"device_code"};
inline constexpr QLatin1StringView CashDrawer {"cash_drawer"};
inline constexpr QLatin1StringView ReportEmails {"emails"};
inline constexpr QLatin1StringView FooterPhone {"footer_phone"};
inline constexpr QLatin1StringView ReceiptFooter {"receipt_footer"};
inline constexpr QLatin1StringView UpiId {"upi_id"};
// The payment type that shows the outlet's UPI QR code before it settles.
inline constexpr QLatin1StringView UpiPaymentMode {"upi_pm"};
inline constexpr QLatin1StringView SmsSettings {"sms_settings"};
// WhatsApp receipts: the whole bill as text instead of the short text and link. The country code
// (CountryCode, with its "+") goes before every customer phone; none stops every WhatsApp send.
inline constexpr QLatin1StringView WhatsAppBill {"wa_bill"};
inline constexpr QLatin1StringView FoodCourtId {"foodcourt_id"};
inline constexpr QLatin1StringView FoodCourtUniqId {"foodcourt_uniq_id"};
inline constexpr QLatin1StringView DecimalPlaces {"dval"};
inline constexpr QLatin1StringView AmountPoint {"amount_point"};
inline constexpr QLatin1StringView PackagingCharge {"packaging_charge"};
inline constexpr QLatin1StringView RecipeInventory {"truck_inv"};
inline constexpr QLatin1StringView StartStockDeduct {"deduct"};
inline constexpr QLatin1StringView UpdateTime {"updatetime"};
inline constexpr QLatin1StringView ServerLastTime {"server_lasttime"};

// The signed-in staff member
inline constexpr QLatin1StringView WaiterId {"waiterid"};
inline constexpr QLatin1StringView UserName {"username"};
inline constexpr QLatin1StringView StaffRole {"role"};
inline constexpr QLatin1StringView SelectedView {"selview"};
inline constexpr QLatin1StringView IsWaiter {"iswaiter"};
inline constexpr QLatin1StringView WaiterPin {"waiterpin"};
inline constexpr QLatin1StringView AllowBarcode {"allow_barcode"};
inline constexpr QLatin1StringView CashierPermission {"cashier_per"};
inline constexpr QLatin1StringView Topic {"topic"};
inline constexpr QLatin1StringView UserToken {"user_token"};
inline constexpr QLatin1StringView DailyBalanceId {"daily_balance_id"};
inline constexpr QLatin1StringView KioskUrl {"Kiosk"};

// Order numbers and tokens
inline constexpr QLatin1StringView OrderToken {"order_token"};
inline constexpr QLatin1StringView DisplayToken {"display_token"};
inline constexpr QLatin1StringView DisplayTokenDate {"dt_date"};
inline constexpr QLatin1StringView AllowDisplayToken {"allow_dt"};
inline constexpr QLatin1StringView TwoDigitDisplayToken {"2digit_displaytoken"};
inline constexpr QLatin1StringView LastQuickOrder {"last_quick_order"};
// The last order number used up on this terminal for each outlet and staff member: a JSON map of
// "<rest_id>/<waiterid>" to the number. No sign-out empties it.
inline constexpr QLatin1StringView UsedOrderNumbers {"used_order_numbers"};
// The phone of the last order's customer, offered by the checkout customer search.
inline constexpr QLatin1StringView LastCustomerNo {"last_custno"};

// Free-of-charge orders
inline constexpr QLatin1StringView CheckFoc {"checkfoc"};
inline constexpr QLatin1StringView FocLimitVal {"foc_limit_val"};
inline constexpr QLatin1StringView FocUsedVal {"foc_used_val"};
inline constexpr QLatin1StringView FocDate {"foc_dt"};

// PINs of protected actions (stored hashed) and their on/off texts
inline constexpr QLatin1StringView OutletPin {"outlet_pin"};
inline constexpr QLatin1StringView AskPin {"askpin"};
inline constexpr QLatin1StringView CashierPin {"cashierPin"};
inline constexpr QLatin1StringView PinCancelOrder {"pin_cancel_order"};
inline constexpr QLatin1StringView PinCancelOrderStatus {"pin_cancel_order_status"};
inline constexpr QLatin1StringView PinCancelItemDinein {"pin_cancel_item_dinein"};
inline constexpr QLatin1StringView PinCancelItemDineinStatus {"pin_cancel_item_dinein_status"};
inline constexpr QLatin1StringView PinManualDiscount {"pin_manual_discount"};
inline constexpr QLatin1StringView PinManualDiscountStatus {"pin_manual_discount_status"};
inline constexpr QLatin1StringView PinDuplicatePrint {"pin_duplicate_print"};
inline constexpr QLatin1StringView PinDuplicatePrintStatus {"pin_duplicate_print_status"};
inline constexpr QLatin1StringView PinChangePayMode {"pin_change_paymode"};
inline constexpr QLatin1StringView PinChangePayModeStatus {"pin_change_paymode_status"};
inline constexpr QLatin1StringView PinPrinterSettings {"pin_printer_settings"};
inline constexpr QLatin1StringView PinPrinterSettingsStatus {"pin_printer_settings_status"};
inline constexpr QLatin1StringView PinEndDay {"pin_end_day"};
inline constexpr QLatin1StringView PinEndDayStatus {"pin_end_day_status"};
inline constexpr QLatin1StringView PinReport {"pin_report"};
inline constexpr QLatin1StringView PinReportStatus {"pin_report_status"};

// Outlet switches
inline constexpr QLatin1StringView OnlineOrder {"online_order"};
inline constexpr QLatin1StringView CustomerApp {"cust_app"};
// The alarm that rings for a new online order.
inline constexpr QLatin1StringView PlayAlarm {"play_alarm"};
inline constexpr QLatin1StringView QuickMode {"quick_mode"};
inline constexpr QLatin1StringView ServiceCharge {"service_charge"};
inline constexpr QLatin1StringView CustomServiceCharge {"custom_service_charge"};
inline constexpr QLatin1StringView AllowUpdateOrder {"allow_update_order"};
inline constexpr QLatin1StringView ItemDiscount {"item_discount"};
inline constexpr QLatin1StringView ItemMaster {"item_master"};
inline constexpr QLatin1StringView AllowItemOffer {"allow_item_offer"};
inline constexpr QLatin1StringView CategoryTag {"category_tag"};
inline constexpr QLatin1StringView SalesmanSelection {"salseman_selection"};
inline constexpr QLatin1StringView Canteen {"canteen"};
inline constexpr QLatin1StringView QuickOption {"quick_option"};
inline constexpr QLatin1StringView AllowOtherPaymentMode {"allow_other_payment_mode"};
inline constexpr QLatin1StringView AdvanceOrder {"advance_order"};
inline constexpr QLatin1StringView AdvanceOrderMaxDate {"max_date"};
inline constexpr QLatin1StringView AllowCashierAdmin {"allow_cashier_admin"};
inline constexpr QLatin1StringView EndDayRestriction {"endday_restriction"};
inline constexpr QLatin1StringView AdvanceBankDeposit {"advance_bank_deposite"};
inline constexpr QLatin1StringView CancelPreviousDateOrdersStatus {"cancel_previous_date_orders_status"};
inline constexpr QLatin1StringView TipCalculation {"tip_cal"};
inline constexpr QLatin1StringView TipPreference {"tip_pref"};
inline constexpr QLatin1StringView CustomerCardMembership {"cust_card_membership"};
inline constexpr QLatin1StringView RoundingInfo {"roundinfo"};
inline constexpr QLatin1StringView IsRoundingOn {"isRoundFmt"};
inline constexpr QLatin1StringView PaymentWiseCharges {"payment_wise_charges"};
inline constexpr QLatin1StringView UploadOrderPhoto {"upload_order_photo"};
inline constexpr QLatin1StringView PrintUpdateDineinOrder {"print_update_dinein_order"};
inline constexpr QLatin1StringView ReprintBill {"reprint_bill"};
inline constexpr QLatin1StringView ReprintBillRestrict {"reprint_bill_restrict"};
inline constexpr QLatin1StringView ReprintKot {"reprint_kot"};
inline constexpr QLatin1StringView ReprintKotRestrict {"reprint_kot_restrict"};
inline constexpr QLatin1StringView QuantityDialog {"qty_dialog"};
inline constexpr QLatin1StringView SeparateItem {"separate_item"};
inline constexpr QLatin1StringView PrintBarcode {"print_barcode"};
inline constexpr QLatin1StringView TakeCustomer {"tcust"};
// Every checkout asks for the customer's name and phone.
inline constexpr QLatin1StringView AddCustomerPhone {"add_custph"};
inline constexpr QLatin1StringView DineinAlert {"dinein_alert"};
inline constexpr QLatin1StringView PackTakeaway {"pack_takeaway"};
inline constexpr QLatin1StringView QuickOrderTable {"quick_order_tbl"};
inline constexpr QLatin1StringView QuickOrderAlert {"quickorder_alert"};

// Stock
inline constexpr QLatin1StringView StockExpiry {"stock_expiry"};
inline constexpr QLatin1StringView BrandStockExpiry {"brand_stock_expiry"};
inline constexpr QLatin1StringView LowStock {"lowstock"};
inline constexpr QLatin1StringView LowStockPunch {"lowstockpunch"};
inline constexpr QLatin1StringView LowStockAlert {"lowstock_alert"};
inline constexpr QLatin1StringView PoStockApproval {"po_stock_approval"};
inline constexpr QLatin1StringView PoRequestTo {"po_request_to"};
inline constexpr QLatin1StringView AddItemStockStatus {"add_item_stock_status"};
inline constexpr QLatin1StringView ItemStockConsumptionStatus {"item_stock_consumption_status"};
inline constexpr QLatin1StringView ItemStockRequestStatus {"item_stock_request_status"};
inline constexpr QLatin1StringView ReconcileItemStockStatus {"reconcile_item_stock_status"};
inline constexpr QLatin1StringView TransferItemStockStatus {"transfer_item_stock_status"};
inline constexpr QLatin1StringView AddRecipeStockStatus {"add_recipe_stock_status"};
inline constexpr QLatin1StringView ItemWiseRecipeConsumptionStatus {"item_wise_recipe_consumption_status"};
inline constexpr QLatin1StringView RecipeStockConsumptionStatus {"recipe_stock_consumption_status"};
inline constexpr QLatin1StringView RawMaterialStockRequestStatus {"raw_material_stock_request_status"};
inline constexpr QLatin1StringView ReconcileRecipeStockStatus {"reconcile_recipe_stock_status"};
inline constexpr QLatin1StringView TransferRecipeStockStatus {"transfer_recipe_stock_status"};
// The stock-module switches, each stored under the service's own field name.
inline constexpr std::array<QLatin1StringView, 12> StockModules {AddItemStockStatus, ItemStockConsumptionStatus,
    ItemStockRequestStatus, AddRecipeStockStatus, ItemWiseRecipeConsumptionStatus, RecipeStockConsumptionStatus,
    RawMaterialStockRequestStatus, ReconcileItemStockStatus, ReconcileRecipeStockStatus, TransferItemStockStatus,
    TransferRecipeStockStatus, CancelPreviousDateOrdersStatus};

// Wallet, loyalty and payment integrations
inline constexpr QLatin1StringView WalletStatus {"wallet_status"};
inline constexpr QLatin1StringView WalletSettings {"wallet_settings"};
inline constexpr QLatin1StringView WalletName {"wallet_name"};
inline constexpr QLatin1StringView WalletAccessibility {"wallet_accessibility"};
inline constexpr QLatin1StringView OutletWalletCredit {"outlet_wallet_credit"};
inline constexpr QLatin1StringView BingageLoyalty {"bingage_loyalty"};
inline constexpr QLatin1StringView LoyaltyOffer {"loyalty_offer"};
inline constexpr QLatin1StringView VolmPoint {"volm_point"};
inline constexpr QLatin1StringView Reelo {"reelo"};
inline constexpr QLatin1StringView PhonePeStatus {"phonepe_status"};
inline constexpr QLatin1StringView PhonePePayMode {"phonepe_paymode"};
inline constexpr QLatin1StringView PhonePePayModeQrCode {"phonepe_paymode_qrcode"};
inline constexpr QLatin1StringView PaytmStatus {"paytm_status"};
inline constexpr QLatin1StringView PaytmQrCodeStatus {"paytm_qrcode_status"};
inline constexpr QLatin1StringView PaytmEdcStatus {"paytm_edc_status"};
inline constexpr QLatin1StringView PaytmPaymentRequestStatus {"paytm_paymentreq_status"};
inline constexpr QLatin1StringView PaytmPayModeQrCode {"paytm_paymode_qrcode"};
inline constexpr QLatin1StringView PaytmPayModeCm {"paytm_paymode_cm"};
inline constexpr QLatin1StringView PaytmPayModePr {"paytm_paymode_pr"};
inline constexpr QLatin1StringView BharatPePayModeQrCode {"bharatpe_paymode_qrcode"};
inline constexpr QLatin1StringView BharatPePayModeCm {"bharatpe_paymode_cm"};
inline constexpr QLatin1StringView NmiPayMode {"nmi_paymode"};
inline constexpr QLatin1StringView PineLabsPayMode {"pinelab_paymode"};
inline constexpr QLatin1StringView RazorpayPaymentMode {"razorpay_payment_mode"};
inline constexpr QLatin1StringView RazorpayEnable {"razorpay_enable"};
inline constexpr QLatin1StringView WeraFoodMerchantId {"wera_food_merchantid"};
inline constexpr QLatin1StringView WeraFoodOrder {"wera_food_order"};

// Order entry and the look of the terminal
inline constexpr QLatin1StringView MenuUi {"menu_ui"};
inline constexpr QLatin1StringView ListType {"listType"};
inline constexpr QLatin1StringView MenuItemRow {"menu_item_row"};
inline constexpr QLatin1StringView ColorStyle {"colorstyle"};
inline constexpr QLatin1StringView ShowPriceWithoutTax {"show_pricewt"};
inline constexpr QLatin1StringView CartItemImg {"cart_item_img"};
inline constexpr QLatin1StringView Sitting {"shitting"};
inline constexpr QLatin1StringView ManualRemoveTax {"manual_remove_tax"};
inline constexpr QLatin1StringView RemoveTaxPrice {"remove_tax_price"};
inline constexpr QLatin1StringView DiscountPriceWithoutTax {"discount_price_without_tax"};
inline constexpr QLatin1StringView QrCartItem {"qr_cart_item"};
inline constexpr QLatin1StringView DefaultDinein {"default_dinein"};
inline constexpr QLatin1StringView DineinView {"dinein_view"};
inline constexpr QLatin1StringView TblRow {"tbl_row"};
inline constexpr QLatin1StringView EditDineinQty {"edit_dinein_qty"};
inline constexpr QLatin1StringView DineinUserSelection {"dinein_user_selection"};
inline constexpr QLatin1StringView KotWithoutPrint {"kot_without_print"};
inline constexpr QLatin1StringView ShowNewItems {"showitems"};
inline constexpr QLatin1StringView ShowCategory {"show_category"};
inline constexpr QLatin1StringView CategoriesAlphabetical {"isCatAlpha"};
inline constexpr QLatin1StringView ItemsAlphabetical {"isItemAlpha"};
inline constexpr QLatin1StringView WeightAmount {"weight_amount"};
inline constexpr QLatin1StringView LanguageCode {"language_code"};
inline constexpr QLatin1StringView ThemeDark {"theme_dark"};
inline constexpr QLatin1StringView MultiKitchenView {"multikitchen_view"};
// The categories a kitchen display chose, with the outlet they were chosen for (JSON text).
inline constexpr QLatin1StringView MultiKitchenCategory {"multi_kitchen_cat"};
// The order server a remote kitchen display last joined.
inline constexpr QLatin1StringView KitchenServerIp {"kserver_ip"};

// The local order server for handhelds and kitchen displays: started with the home screen while
// on; the address it listens on when the terminal has neither a Wi-Fi nor an Ethernet address.
inline constexpr QLatin1StringView AutoCaptain {"auto_captain"};
inline constexpr QLatin1StringView CaptainIp {"captain_ip"};

// Printers: each role's record, image mode and switch
inline constexpr QLatin1StringView CashPrinterInfo {"cash_printer_info"};
inline constexpr QLatin1StringView CashPrinterImageMode {"adv_bill"};
inline constexpr QLatin1StringView CashPrinterOn {"cashprinter"};
inline constexpr QLatin1StringView KitchenPrinterInfo {"kitchen_printer_info"};
inline constexpr QLatin1StringView KitchenPrinterImageMode {"adv_kitchen"};
inline constexpr QLatin1StringView KitchenPrinterOn {"kitchenprinter"};
inline constexpr QLatin1StringView CategoryKitchenPrintersOn {"pcatkitchen"};
inline constexpr QLatin1StringView LabelPrinterInfo {"label_printer_info"};
inline constexpr QLatin1StringView LabelPrinterOn {"labelprinter"};
inline constexpr QLatin1StringView BarcodePrinterInfo {"barcode_printer_info"};
inline constexpr QLatin1StringView BarcodePrinterOn {"barcodeprinter"};
inline constexpr QLatin1StringView BarcodePaperSize {"barcode_paperSize"};
inline constexpr QLatin1StringView AutoPrint {"autoprint"};
inline constexpr QLatin1StringView PrintMinAmount {"print_minamt"};

// What the bill prints
inline constexpr QLatin1StringView PrintLogo {"print_logo"};
inline constexpr QLatin1StringView PrintLocation {"print_location"};
inline constexpr QLatin1StringView PrintOutletAddress {"print_outlet_address"};
inline constexpr QLatin1StringView PrintOutletPhone {"print_outlet_phone"};
inline constexpr QLatin1StringView PrintOutletTaxNo {"print_outlet_taxno"};
inline constexpr QLatin1StringView PrintQtyTotalItems {"print_qty_totitem"};
inline constexpr QLatin1StringView PrintToken {"print_token"};
inline constexpr QLatin1StringView PrintInvoiceNo {"print_invoice_no"};
inline constexpr QLatin1StringView PrintOrderType {"print_order_type"};
inline constexpr QLatin1StringView PrintPaymentType {"print_payment_type"};
inline constexpr QLatin1StringView PrintOrderBy {"print_order_by"};
inline constexpr QLatin1StringView PrintCustomerName {"print_cust_name"};
inline constexpr QLatin1StringView PrintCustomerAddress {"print_cust_address"};
inline constexpr QLatin1StringView PrintCustomerPhone {"print_cust_phone"};
inline constexpr QLatin1StringView PrintCustomerTaxNo {"print_cust_taxno"};
inline constexpr QLatin1StringView PrintCustomerCardNo {"print_cust_cardno"};
inline constexpr QLatin1StringView PrintChannelNo {"print_channel_no"};
inline constexpr QLatin1StringView PrintHsnNo {"print_hsn_no"};
inline constexpr QLatin1StringView PrintAltPhone {"print_alt_phone"};
inline constexpr QLatin1StringView PrintTransId {"print_trans_id"};
inline constexpr QLatin1StringView PrintSubtotal {"print_subtotal"};
inline constexpr QLatin1StringView PrintOrderNote {"print_order_note"};
inline constexpr QLatin1StringView PrintLoyaltyPoints {"print_loyalty_points"};
inline constexpr QLatin1StringView PrintTaxList {"print_tax_list"};
inline constexpr QLatin1StringView PrintServiceCharge {"print_service_charge"};
inline constexpr QLatin1StringView PrintPackagingCharge {"print_packaging_charge"};
inline constexpr QLatin1StringView PrintDeliveryCharge {"print_delivery_charge"};
inline constexpr QLatin1StringView PrintCashRounding {"print_cash_rounding"};
inline constexpr QLatin1StringView PrintTip {"print_tip"};
inline constexpr QLatin1StringView PrintAmount {"print_amount"};
inline constexpr QLatin1StringView PrintDiscount {"print_discount"};
inline constexpr QLatin1StringView PrintGrandTotal {"print_grand_total"};
inline constexpr QLatin1StringView PrintDeliveryTime {"print_delivery_time"};
inline constexpr QLatin1StringView PrintChangeCash {"print_change_cash"};
inline constexpr QLatin1StringView PrintFooterText {"print_footer_text"};
inline constexpr QLatin1StringView PrintFooterPhone {"print_footer_phone"};
inline constexpr QLatin1StringView PrintBrandName {"print_brand_name"};
inline constexpr QLatin1StringView PrintFooterImg {"print_footer_img"};
inline constexpr QLatin1StringView PrintDefaultFooterText {"print_default_footer_text"};
inline constexpr QLatin1StringView PrintDuplicate {"print_duplicate"};
inline constexpr QLatin1StringView PrintQrCodeKsa {"print_qrcode_ksa"};
inline constexpr QLatin1StringView PrintDynamicUpiQr {"print_dynamic_upi_qr"};
inline constexpr QLatin1StringView PrintItemDiscount {"print_item_discount"};
inline constexpr QLatin1StringView PrintItemTaxes {"print_item_taxes"};
inline constexpr QLatin1StringView PrintItemComment {"print_item_comment"};
inline constexpr QLatin1StringView PrintExtraCharge {"print_extra_charge"};
inline constexpr QLatin1StringView PrintItemMrp {"print_item_mrp"};
inline constexpr QLatin1StringView PrintItemSaving {"print_item_saving"};
inline constexpr QLatin1StringView PrintTotalSaving {"print_total_saving"};
inline constexpr QLatin1StringView GroupItemPrint {"group_item_print"};
inline constexpr QLatin1StringView PrintBillBottomSpace {"print_bill_bottom_space"};

// What the kitchen ticket prints
inline constexpr QLatin1StringView PrintItemWiseKot {"print_itemwise_kot"};
inline constexpr QLatin1StringView KotAlert {"kotalert"};
inline constexpr QLatin1StringView PrintTopSpace {"print_top_space"};
inline constexpr QLatin1StringView PrintBottomSpace {"print_bottom_space"};
inline constexpr QLatin1StringView PrintCategoryOnKot {"print_cuisine_kot"};
// The customer on kitchen tickets and displays. The stored names are crossed: the switch the print
// settings label "customer_name_in_kot" is kept as "print_cust_ph_kot", and the phone's as
// "print_cust_nm_kot".
inline constexpr QLatin1StringView PrintCustomerNameOnKot {"print_cust_ph_kot"};
inline constexpr QLatin1StringView PrintCustomerPhoneOnKot {"print_cust_nm_kot"};

// Payments taken at the door of server-held orders whose status post the service has not taken
// yet: a JSON map of "<rest_id>/<order_id>" to what that post sends. No sign-out empties it.
inline constexpr QLatin1StringView HeldDoorPayments {"held_door_payments"};
} // namespace SettingKey

// The business type (`SettingKey::BusinessType`, the service's `type_of_business`).
namespace BusinessType {
inline constexpr QLatin1StringView SelfOrderDining {"1"};
inline constexpr QLatin1StringView TableService {"3"};
} // namespace BusinessType

// The outlet type (`SettingKey::OutletType`).
namespace OutletType {
inline constexpr QLatin1StringView FoodCourt {"5"};
} // namespace OutletType

// The signed-in staff member's role (`SettingKey::StaffRole`, the service's `role`/`member_role_id`).
namespace StaffRole {
inline constexpr QLatin1StringView Waiter {"2"};
inline constexpr QLatin1StringView KitchenManager {"3"};
} // namespace StaffRole

// The view a staff member works in (`SettingKey::SelectedView`).
namespace SelectedView {
inline constexpr QLatin1StringView Takeaway {"takeaway"};
inline constexpr QLatin1StringView KitchenManager {"Kitchen Manager"};
inline constexpr QLatin1StringView CloudKitchen {"k_cloud"};
inline constexpr QLatin1StringView MultiKitchen {"k_multi"};
} // namespace SelectedView

// The board of a kitchen display (`SettingKey::MultiKitchenView`).
namespace KitchenView {
inline constexpr QLatin1StringView StatusView {"mkstatusview"};
inline constexpr QLatin1StringView ServeView {"mkserveview"};
} // namespace KitchenView
