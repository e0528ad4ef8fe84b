/*
 * Builds the list of print layout switches from fixed tables and writes each flip back to the
 * settings. Each table entry pairs a translation key with a setting key, and layoutRow turns it
 * into a row with its label and current value. getInfo has to run before the rows can be shown or
 * flipped, and it picks the tables by business type. Rows are addressed by their position in the
 * joined list.
 */
#include "printsettings/CustomizePrintState.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

#include <utility>

namespace {

using LayoutRow = std::pair<const char *, QLatin1StringView>;

// The two blank spaces of the kitchen ticket, first.
const LayoutRow kKotTopRows[] = {
    {"print_top_blank_space", SettingKey::PrintTopSpace},
    {"print_bottom_blank_space", SettingKey::PrintBottomSpace},
};

// The order here is the order on screen. Positions depend on what comes before: the logo is index
// 0 in a list of bill rows only, but index 2 when the two kitchen rows precede it. Code that needs
// a particular switch should therefore go by its setting key, not by its index.
const LayoutRow kBillRows[] = {
    {"outlet_logo", SettingKey::PrintLogo},
    {"txt_brand_name", SettingKey::PrintBrandName},
    {"txt_location", SettingKey::PrintLocation},
    {"location_address", SettingKey::PrintOutletAddress},
    {"location_phone", SettingKey::PrintOutletPhone},
    {"location_taxno", SettingKey::PrintOutletTaxNo},
    {"txt_token", SettingKey::PrintToken},
    {"invoice_no", SettingKey::PrintInvoiceNo},
    {"duplicate", SettingKey::PrintDuplicate},
    {"order_type", SettingKey::PrintOrderType},
    {"payment_by", SettingKey::PrintPaymentType},
    {"txt_order_by", SettingKey::PrintOrderBy},
    {"txt_customer_name", SettingKey::PrintCustomerName},
    {"customer_address", SettingKey::PrintCustomerAddress},
    {"txt_customer_phone", SettingKey::PrintCustomerPhone},
    {"customer_taxno", SettingKey::PrintCustomerTaxNo},
    {"membership_card_no", SettingKey::PrintCustomerCardNo},
    {"channel_order_no", SettingKey::PrintChannelNo},
    {"hsn_no", SettingKey::PrintHsnNo},
    {"item_wise_mrp", SettingKey::PrintItemMrp},
    {"item_wise_saving_amount", SettingKey::PrintItemSaving},
    {"item_wise_discount", SettingKey::PrintItemDiscount},
    {"item_wise_tax", SettingKey::PrintItemTaxes},
    {"item_wise_comment", SettingKey::PrintItemComment},
    {"alt_phone", SettingKey::PrintAltPhone},
    {"transaction_id", SettingKey::PrintTransId},
    {"txt_subtotal", SettingKey::PrintSubtotal},
    {"qty_totalitem_row", SettingKey::PrintQtyTotalItems},
    {"order_note", SettingKey::PrintOrderNote},
    {"redeem_point", SettingKey::PrintLoyaltyPoints},
    {"tax_list", SettingKey::PrintTaxList},
    {"service_charge", SettingKey::PrintServiceCharge},
    {"txt_packaging_charge", SettingKey::PrintPackagingCharge},
    {"delivery_charges", SettingKey::PrintDeliveryCharge},
    {"extra_charge", SettingKey::PrintExtraCharge},
    {"cash_rounding", SettingKey::PrintCashRounding},
    {"txt_tip", SettingKey::PrintTip},
    {"txt_amount", SettingKey::PrintAmount},
    {"txt_discount", SettingKey::PrintDiscount},
    {"total_saving", SettingKey::PrintTotalSaving},
    {"txt_total", SettingKey::PrintGrandTotal},
    {"delivery_time", SettingKey::PrintDeliveryTime},
    {"txt_change", SettingKey::PrintChangeCash},
    {"footer_text", SettingKey::PrintFooterText},
    {"footer_phone", SettingKey::PrintFooterPhone},
    {"footer_image", SettingKey::PrintFooterImg},
    {"qr_code_ksa", SettingKey::PrintQrCodeKsa},
    {"dynamic_upi_qr", SettingKey::PrintDynamicUpiQr},
    {"txt_powered_by", SettingKey::PrintDefaultFooterText},
    {"print_bill_bottom_blank_space", SettingKey::PrintBillBottomSpace},
};

// The customer switches are kept under each other's names, as the kitchen display reads them.
const LayoutRow kKotEndRows[] = {
    {"customer_name_in_kot", SettingKey::PrintCustomerNameOnKot},
    {"customer_phone_in_kot", SettingKey::PrintCustomerPhoneOnKot},
    {"category_in_kot", SettingKey::PrintCategoryOnKot},
};

// The value is read once, here; the row does not follow later changes made to the setting
// elsewhere.
PrefModel layoutRow(const LayoutRow &row)
{
    QString label = tr_(row.first);
    // Its translation may carry a colon, which a switch label leaves out.
    if (row.second == SettingKey::PrintDeliveryTime) {
        // Only the first colon goes, wherever it stands: "Delivery time:" becomes "Delivery time".
        // A label without one is left as it is.
        const qsizetype colon = label.indexOf(u':');
        if (colon >= 0)
            label.remove(colon, 1);
    }
    return PrefModel {label, QString(row.second), KeyConst::retriveVal(row.second)};
}

} // namespace

void CustomizePrintState::getInfo()
{
    // Lets getInfo be called again to reload without doubling the rows.
    m_rows.clear();
    m_type = KeyConst::retriveString(SettingKey::BusinessType);
    // Decides both kitchen groups together, so they appear or stay away as a pair: 50 bill rows
    // alone, or 2 + 50 + 3 = 55 rows.
    const bool kot = m_type == BusinessType::SelfOrderDining || m_type == BusinessType::TableService;
    if (kot) {
        for (const LayoutRow &row : kKotTopRows)
            m_rows << layoutRow(row);
    }
    for (const LayoutRow &row : kBillRows)
        m_rows << layoutRow(row);
    if (kot) {
        for (const LayoutRow &row : kKotEndRows)
            m_rows << layoutRow(row);
    }
}

QString CustomizePrintState::rowText(int index) const
{
    // The index must be an existing row; unlike flip, this does no range check. Index 0 gives "1)
    // " followed by the label.
    return QString::number(index + 1) + QStringLiteral(") ") + m_rows.at(index).label;
}

bool CustomizePrintState::flip(int index)
{
    // An index outside the list, including any index before getInfo has run, changes and stores
    // nothing.
    if (index < 0 || index >= m_rows.size())
        return false;
    // The new value comes from the row held here, not from the switch or a fresh read of the
    // setting. It is saved under the row's key and then put back in the list, so a second flip
    // returns to the first value.
    PrefModel row = m_rows.at(index);
    row.value = !row.value;
    KeyConst::saveVal(row.key, row.value);
    m_rows[index] = row;
    return true;
}
