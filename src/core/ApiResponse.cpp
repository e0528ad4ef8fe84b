#include "core/ApiResponse.h"

#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/UiHook.h"
#include "core/api_service.h"

#include <QCoro/QCoroTask>

void ApiResponse::showMsg(const QString &text)
{
    UiHook::current().showMessage(text);
}

void ApiResponse::showNoInternet(std::function<void()> retry)
{
    // Runs on its own: the request function that saw no network has already returned.
    [](std::function<void()> retry) -> QCoro::Task<> {
        const bool again = co_await UiHook::current().showNoInternet();
        if (again && retry)
            retry();
    }(std::move(retry));
}

bool ApiResponse::showFailure(const Json &reply, std::function<void()> retry)
{
    if (api_service::isNoNetwork(reply)) {
        if (retry)
            showNoInternet(std::move(retry));
        else
            showMsg(KeyConst::noNetMsg());
        return true;
    }
    if (api_service::isFailure(reply)) {
        showMsg(KeyConst::apiCatchErrorMsg());
        return true;
    }
    return false;
}

namespace {

// On exactly when the text is not empty and equals `on`.
bool switchOn(const QString &text, const char *on)
{
    return !text.isEmpty() && text == QLatin1String(on);
}

QString orEmpty(const std::optional<QString> &v)
{
    return v.value_or(QString(u""_qs));
}

void save(const char *key, const QString &value)
{
    KeyConst::saveString(QString::fromLatin1(key), value);
}
void saveVal(const char *key, bool value)
{
    KeyConst::saveVal(QString::fromLatin1(key), value);
}

} // namespace

bool ApiResponse::saveRest(const std::optional<Restaurant> &rest)
{
    if (!rest)
        return false;
    const Restaurant &r = *rest;
    UiHook::current().showProgress();
    // All or nothing: a half-stored outlet would mix two outlets' settings.
    DbTransaction tx;

    save("rest_id", r.id ? QString::number(*r.id) : QStringLiteral("null"));
    save("restaurant_name", r.name);
    save("restaurant_address", r.address);
    save("restaurant_phone", r.phno);
    save("restaurant_img", r.logo);
    save("rest_uniq_id", r.restUniqueId);
    if (!r.email.isEmpty())
        save("restaurant_email", r.email);
    save("gstno", r.gstNo);
    save("currency", r.currency);
    save("cash_drawer", r.cashDrawer);
    save("emails", r.reportingEmails);
    save("brandname", r.brandName);
    save("brand_id", r.brandUserId);
    save("truck_inv", r.recipeInventory);
    save("deduct", r.startStockDeduct);
    save("type", r.typeOfBusiness);
    save("footer_phone", r.reciptFooterPhone);
    save("packaging_charge", r.packagingCharge);
    save("amount_point", r.pointsPerOneCurrency);
    save("foc_limit_val", r.focAmt.isEmpty() ? QStringLiteral("0") : r.focAmt);
    saveVal("checkfoc", switchOn(r.checkFoc, "true"));
    saveVal("cust_app", switchOn(r.isCustomerAppEnabled, "yes"));
    saveVal("online_order", switchOn(r.urbanpiperStatus, "on"));
    if (r.isRoundingOn == QLatin1String("on") && r.roundingId != QLatin1String("0")) {
        const Json info {{"val_interval", JsonText::toStd(r.intervalNumber)},
            {"rule_tag", JsonText::toStd(r.roundingTag)}, {"rounding_id", JsonText::toStd(r.roundingId)}};
        save("roundinfo", JsonText::dump(info));
        saveVal("isRoundFmt", true);
    } else {
        saveVal("isRoundFmt", false);
    }
    save("outlet_pin", r.pin);
    save("show_pricewt", r.showItemPriceWithoutTax);
    saveVal("service_charge", !r.serviceCharges.isEmpty() && r.serviceCharges != QLatin1String("disable"));
    saveVal("askpin", switchOn(r.checkPinAdmin, "true"));
    saveVal("cashierPin", switchOn(r.checkPinCashier, "true"));
    save("advance_order", r.advanceOrder);
    save("max_date", r.advOrderDuration);
    saveVal("allow_update_order", switchOn(r.allowUpdateOrder, "enable"));
    saveVal("item_discount", switchOn(r.allowItemWiseDiscount, "enable"));
    saveVal("item_master", r.itemMasterOnApp != QLatin1String("disable"));
    save("tip_cal", r.tipCalculation);
    save("tip_pref", r.tipCalculationPreference);
    save("stock_expiry", r.stockExpiryModule);
    save("brand_stock_expiry", r.brandStockExpiryDateModule);
    save("wallet_status", r.walletStatus);
    save("wallet_accessibility", r.walletAccessibility);
    save("wallet_name", r.walletName);
    save("wallet_settings", r.walletSetting);
    save("outlet_wallet_credit", r.walletCredit);
    save("outlet_type", r.outletType);
    save("dval", r.decimalValue);
    save("rest_country", r.country);
    save("po_stock_approval", r.poRequestTo ? orEmpty(r.poStockApproval) : QString(u""_qs));
    save("po_request_to", orEmpty(r.poRequestTo));
    for (const char *key : Restaurant::STOCK_MODULE_KEYS)
        save(key, orEmpty(r.stockModules.value(QString::fromLatin1(key))));
    if (r.outletType == QLatin1String("5")) {
        save("foodcourt_uniq_id", orEmpty(r.foodCourtUniqueid));
        save("foodcourt_id", orEmpty(r.foodCourtId));
        saveVal("quick_mode", true);
    } else {
        save("foodcourt_uniq_id", QString(u""_qs));
        save("foodcourt_id", QString(u""_qs));
    }
    save("pin_report", orEmpty(r.reportRestrictionPin));
    save("pin_report_status", orEmpty(r.reportRestrictionPinStatus));
    save("business_id", orEmpty(r.businessId));

    const bool stored = tx.isActive() && tx.commit();
    UiHook::current().hideProgress();
    return stored;
}
