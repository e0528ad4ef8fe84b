#include "core/ApiResponse.h"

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

// Writes of one outlet record; remembers whether any of them was refused.
struct Writer {
    bool ok = true;
    void save(const char *key, const QString &value)
    {
        ok = KeyConst::saveString(QString::fromLatin1(key), value) && ok;
    }
    void saveVal(const char *key, bool value) { ok = KeyConst::saveVal(QString::fromLatin1(key), value) && ok; }
};

} // namespace

bool ApiResponse::saveRest(const std::optional<Restaurant> &rest)
{
    if (!rest)
        return false;
    const Restaurant &r = *rest;
    UiHook::current().showProgress();
    // All or nothing: a half-stored outlet would mix two outlets' settings.
    KeyConst::Batch batch;
    Writer w;

    w.save("rest_id", r.id ? QString::number(*r.id) : QStringLiteral("null"));
    w.save("restaurant_name", r.name);
    w.save("restaurant_address", r.address);
    w.save("restaurant_phone", r.phno);
    w.save("restaurant_img", r.logo);
    w.save("rest_uniq_id", r.restUniqueId);
    if (!r.email.isEmpty())
        w.save("restaurant_email", r.email);
    w.save("gstno", r.gstNo);
    w.save("currency", r.currency);
    w.save("cash_drawer", r.cashDrawer);
    w.save("emails", r.reportingEmails);
    w.save("brandname", r.brandName);
    w.save("brand_id", r.brandUserId);
    w.save("truck_inv", r.recipeInventory);
    w.save("deduct", r.startStockDeduct);
    w.save("type", r.typeOfBusiness);
    w.save("footer_phone", r.reciptFooterPhone);
    w.save("packaging_charge", r.packagingCharge);
    w.save("amount_point", r.pointsPerOneCurrency);
    w.save("foc_limit_val", r.focAmt.isEmpty() ? QStringLiteral("0") : r.focAmt);
    w.saveVal("checkfoc", switchOn(r.checkFoc, "true"));
    w.saveVal("cust_app", switchOn(r.isCustomerAppEnabled, "yes"));
    w.saveVal("online_order", switchOn(r.urbanpiperStatus, "on"));
    if (r.isRoundingOn == QLatin1String("on") && r.roundingId != QLatin1String("0")) {
        const Json info {{"val_interval", JsonText::toStd(r.intervalNumber)},
            {"rule_tag", JsonText::toStd(r.roundingTag)}, {"rounding_id", JsonText::toStd(r.roundingId)}};
        w.save("roundinfo", JsonText::dump(info));
        w.saveVal("isRoundFmt", true);
    } else {
        w.saveVal("isRoundFmt", false);
    }
    w.save("outlet_pin", r.pin);
    w.save("show_pricewt", r.showItemPriceWithoutTax);
    w.saveVal("service_charge", !r.serviceCharges.isEmpty() && r.serviceCharges != QLatin1String("disable"));
    w.saveVal("askpin", switchOn(r.checkPinAdmin, "true"));
    w.saveVal("cashierPin", switchOn(r.checkPinCashier, "true"));
    w.save("advance_order", r.advanceOrder);
    w.save("max_date", r.advOrderDuration);
    w.saveVal("allow_update_order", switchOn(r.allowUpdateOrder, "enable"));
    w.saveVal("item_discount", switchOn(r.allowItemWiseDiscount, "enable"));
    w.saveVal("item_master", r.itemMasterOnApp != QLatin1String("disable"));
    w.save("tip_cal", r.tipCalculation);
    w.save("tip_pref", r.tipCalculationPreference);
    w.save("stock_expiry", r.stockExpiryModule);
    w.save("brand_stock_expiry", r.brandStockExpiryDateModule);
    w.save("wallet_status", r.walletStatus);
    w.save("wallet_accessibility", r.walletAccessibility);
    w.save("wallet_name", r.walletName);
    w.save("wallet_settings", r.walletSetting);
    w.save("outlet_wallet_credit", r.walletCredit);
    w.save("outlet_type", r.outletType);
    w.save("dval", r.decimalValue);
    w.save("rest_country", r.country);
    w.save("po_stock_approval", r.poRequestTo ? orEmpty(r.poStockApproval) : QString(u""_qs));
    w.save("po_request_to", orEmpty(r.poRequestTo));
    for (const char *key : Restaurant::STOCK_MODULE_KEYS)
        w.save(key, orEmpty(r.stockModules.value(QString::fromLatin1(key))));
    if (r.outletType == QLatin1String("5")) {
        w.save("foodcourt_uniq_id", orEmpty(r.foodCourtUniqueid));
        w.save("foodcourt_id", orEmpty(r.foodCourtId));
        w.saveVal("quick_mode", true);
    } else {
        w.save("foodcourt_uniq_id", QString(u""_qs));
        w.save("foodcourt_id", QString(u""_qs));
    }
    w.save("pin_report", orEmpty(r.reportRestrictionPin));
    w.save("pin_report_status", orEmpty(r.reportRestrictionPinStatus));
    w.save("business_id", orEmpty(r.businessId));

    const bool stored = w.ok && batch.commit();
    UiHook::current().hideProgress();
    return stored;
}
