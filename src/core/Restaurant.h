#pragma once

#include "core/Json.h"

#include <QMap>
#include <QString>
#include <array>
#include <optional>

// The outlet as the service describes it: inside the sign-in replies and as the reply of
// get_outlet_details. Text fields hold the value's text form ("null" when missing or null unless
// noted); optional fields are the ones that must be text or null and stay unset when missing.
class Restaurant
{
public:
    // The stock-module switches, one setting each under the same key.
    static constexpr std::array<const char *, 12> STOCK_MODULE_KEYS {
        "add_item_stock_status",
        "item_stock_consumption_status",
        "item_stock_request_status",
        "add_recipe_stock_status",
        "item_wise_recipe_consumption_status",
        "recipe_stock_consumption_status",
        "raw_material_stock_request_status",
        "reconcile_item_stock_status",
        "reconcile_recipe_stock_status",
        "transfer_item_stock_status",
        "transfer_recipe_stock_status",
        "cancel_previous_date_orders_status",
    };

    std::optional<qint64> id;
    QString name, address, phno, country, email, logo, restUniqueId, gstNo, currency, reportingEmails;
    QString packagingCharge, packChargeType; // "perorder" or "peritem"
    QString cashDrawer, recipeInventory, startStockDeduct, pin;
    QString checkFoc, focAmt, advanceOrder, advOrderDuration; // "" when missing
    QString allowUpdateOrder, allowItemWiseDiscount, itemMasterOnApp, walletStatus, walletCredit, stockExpiryModule;
    QString brandUserId, brandName, typeOfBusiness, reciptFooterPhone, isCustomerAppEnabled, decimalValue;
    QString isRoundingOn, roundingId, intervalNumber, roundingTag;
    QString showItemPriceWithoutTax, checkPinAdmin, checkPinCashier, pointsPerOneCurrency, serviceCharges;
    QString urbanpiperStatus; // "" when missing
    QString tipCalculation, tipCalculationPreference, brandStockExpiryDateModule, walletSetting, walletName,
        walletAccessibility;
    QString outletType = QStringLiteral("1");
    std::optional<QString> poRequestTo, poStockApproval;
    // By STOCK_MODULE_KEYS, only those the record has (a null one as unset).
    QMap<QString, std::optional<QString>> stockModules;
    std::optional<QString> foodCourtId, businessId; // any type, as text; unset when missing or null
    std::optional<QString> foodCourtUniqueid, reportRestrictionPinStatus, reportRestrictionPin;

    // None (with the reason in *error) when the value is not a map, `id` is not a whole number or
    // null, or a text-or-null field holds another type.
    static std::optional<Restaurant> fromJson(const Json &json, QString *error = nullptr);
};
