/*
 * Joins the request layer to the user interface and to the stored settings. post() sends a form or
 * a JSON body and may pass the reply to showFailure(), which turns the layer's two failure maps
 * into a dialog or a text through UiHook. saveRest() stands apart from that path: it maps an
 * outlet record to setting values through a Writer, inside one KeyConst batch that is committed
 * only when each write was accepted.
 */
#include "core/ApiResponse.h"

#include "core/KeyConst.h"
#include "core/ReplySettings.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "core/api_service.h"

#include <QCoro/QCoroTask>

void ApiResponse::showMsg(const QString &text)
{
    UiHook::current().showMessage(text);
}

void ApiResponse::showMsgInstead(const QString &text, const QString &stale)
{
    UiHook::current().showMessageInstead(text, stale);
}

// The callback is handed to the lambda as a parameter, not captured: parameters move into the
// coroutine's frame and outlive the wait, while captures would die with the temporary lambda at
// the end of the statement.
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
    // This test comes first, so a reply that met both tests would get the no-network handling
    // alone.
    if (api_service::isNoNetwork(reply)) {
        if (retry)
            showNoInternet(std::move(retry));
        else
            showMsg(KeyConst::noNetMsg());
        // With a retry the dialog may still be open at this point; true does not mean that the
        // retry has run.
        return true;
    }
    if (api_service::isFailure(reply)) {
        showMsg(KeyConst::apiCatchErrorMsg());
        return true;
    }
    return false;
}

QCoro::Task<Json> ApiResponse::post(QString endpoint, Body body, Show show)
{
    if (show.spinner)
        UiHook::current().showProgress();
    Json reply;
    // `form` points into `body`, which was taken by value and so lives in the coroutine's frame:
    // the pointer stays good while the post is suspended.
    if (const auto *form = std::get_if<api_service::Form>(&body))
        reply = co_await api_service::apiPostHeaderService(endpoint, *form);
    else
        reply = co_await api_service::apiObjPostHeaderService(endpoint, std::move(std::get<Json>(body)));
    if (show.spinner)
        UiHook::current().hideProgress();
    // No retry is passed, so a lost network appears as a text here. A caller that wants the dialog
    // turns `messages` off and calls showFailure() with its retry.
    if (show.messages)
        showFailure(reply);
    co_return reply;
}

namespace {

// On exactly when the text is not empty and equals `on`.
bool switchOn(const QString &text, const char *on)
{
    return !text.isEmpty() && text == QLatin1String(on);
}

// Turns a null into an empty text, so that the key is still written and the previous outlet's
// value does not stay under it.
QString orEmpty(const std::optional<QString> &v)
{
    return v.value_or(QString(u""_qs));
}

// Writes of one outlet record; remembers whether any of them was refused.
struct Writer {
    // Once false it stays false. The save call stands to the left of `&&` in both methods, so
    // later settings are still tried after a refusal.
    bool ok = true;
    void save(QLatin1StringView key, const QString &value) { ok = KeyConst::saveString(key, value) && ok; }
    void saveVal(QLatin1StringView key, bool value) { ok = KeyConst::saveVal(key, value) && ok; }
};

} // namespace

bool ApiResponse::saveRest(const std::optional<Restaurant> &rest)
{
    // Leaves before the spinner is shown, so there is none to hide.
    if (!rest)
        return false;
    const Restaurant &r = *rest;
    UiHook::current().showProgress();
    // All or nothing: a half-stored outlet would mix two outlets' settings.
    KeyConst::Batch batch;
    Writer w;
    // Keys whose stored value stays because the record offers nothing usable for them; passed on
    // for logging only after a successful commit.
    QStringList kept;

    // A missing id is stored as the four letters "null", so a reader testing for an empty setting
    // will not notice it.
    w.save(SettingKey::RestId, r.id ? QString::number(*r.id) : QStringLiteral("null"));
    w.save(SettingKey::RestaurantName, r.name);
    w.save(SettingKey::RestaurantAddress, r.address);
    w.save(SettingKey::RestaurantPhone, r.phno);
    w.save(SettingKey::RestaurantImg, r.logo);
    w.save(SettingKey::RestUniqId, r.restUniqueId);
    if (!r.email.isEmpty())
        w.save(SettingKey::RestaurantEmail, r.email);
    w.save(SettingKey::GstNo, r.gstNo);
    w.save(SettingKey::Currency, r.currency);
    w.save(SettingKey::CashDrawer, r.cashDrawer);
    w.save(SettingKey::ReportEmails, r.reportingEmails);
    w.save(SettingKey::BrandName, r.brandName);
    w.save(SettingKey::BrandId, r.brandUserId);
    w.save(SettingKey::RecipeInventory, r.recipeInventory);
    w.save(SettingKey::StartStockDeduct, r.startStockDeduct);
    w.save(SettingKey::BusinessType, r.typeOfBusiness);
    w.save(SettingKey::FooterPhone, r.reciptFooterPhone);
    w.save(SettingKey::PackagingCharge, r.packagingCharge);
    w.save(SettingKey::AmountPoint, r.pointsPerOneCurrency);
    // An empty limit becomes "0"; other texts are stored as they came.
    w.save(SettingKey::FocLimitVal, r.focAmt.isEmpty() ? QStringLiteral("0") : r.focAmt);
    w.saveVal(SettingKey::CheckFoc, switchOn(r.checkFoc, "true"));
    w.saveVal(SettingKey::CustomerApp, switchOn(r.isCustomerAppEnabled, "yes"));
    w.saveVal(SettingKey::OnlineOrder, switchOn(r.urbanpiperStatus, "on"));
    // Rounding needs both the switch and a rule: "on" with id "0" is stored as off. The off branch
    // leaves the old RoundingInfo in place, so IsRoundingOn has to be checked before that is used.
    if (r.isRoundingOn == QLatin1String("on") && r.roundingId != QLatin1String("0")) {
        const Json info {{"val_interval", JsonText::toStd(r.intervalNumber)},
            {"rule_tag", JsonText::toStd(r.roundingTag)}, {"rounding_id", JsonText::toStd(r.roundingId)}};
        w.save(SettingKey::RoundingInfo, JsonText::dump(info));
        w.saveVal(SettingKey::IsRoundingOn, true);
    } else {
        w.saveVal(SettingKey::IsRoundingOn, false);
    }
    w.save(SettingKey::OutletPin, r.pin);
    w.save(SettingKey::ShowPriceWithoutTax, r.showItemPriceWithoutTax);
    // Works the other way round from switchOn: whatever text is neither empty nor "disable" turns
    // the charge on.
    w.saveVal(SettingKey::ServiceCharge, !r.serviceCharges.isEmpty() && r.serviceCharges != QLatin1String("disable"));
    w.saveVal(SettingKey::AskPin, switchOn(r.checkPinAdmin, "true"));
    w.saveVal(SettingKey::CashierPin, switchOn(r.checkPinCashier, "true"));
    w.save(SettingKey::AdvanceOrder, r.advanceOrder);
    w.save(SettingKey::AdvanceOrderMaxDate, r.advOrderDuration);
    w.saveVal(SettingKey::AllowUpdateOrder, switchOn(r.allowUpdateOrder, "enable"));
    w.saveVal(SettingKey::ItemDiscount, switchOn(r.allowItemWiseDiscount, "enable"));
    // Only "disable" turns this off; an empty text leaves it on.
    w.saveVal(SettingKey::ItemMaster, r.itemMasterOnApp != QLatin1String("disable"));
    w.save(SettingKey::TipCalculation, r.tipCalculation);
    w.save(SettingKey::TipPreference, r.tipCalculationPreference);
    w.save(SettingKey::StockExpiry, r.stockExpiryModule);
    w.save(SettingKey::BrandStockExpiry, r.brandStockExpiryDateModule);
    w.save(SettingKey::WalletStatus, r.walletStatus);
    w.save(SettingKey::WalletAccessibility, r.walletAccessibility);
    w.save(SettingKey::WalletName, r.walletName);
    w.save(SettingKey::WalletSettings, r.walletSetting);
    w.save(SettingKey::OutletWalletCredit, r.walletCredit);
    w.save(SettingKey::OutletType, r.outletType);
    if (const std::optional<QString> places = ReplySettings::decimalPlaces(r.decimalValue))
        w.save(SettingKey::DecimalPlaces, *places);
    else
        kept.append(SettingKey::DecimalPlaces);
    w.save(SettingKey::RestCountry, r.country);
    // The approval value counts only together with a request target: when poRequestTo is null, an
    // empty text is stored even if the record carries an approval.
    w.save(SettingKey::PoStockApproval, r.poRequestTo ? orEmpty(r.poStockApproval) : QString(u""_qs));
    w.save(SettingKey::PoRequestTo, orEmpty(r.poRequestTo));
    // A module the record does not mention keeps its stored value, while one it mentions without a
    // value is stored empty.
    for (QLatin1StringView key : SettingKey::StockModules) {
        if (r.stockModules.contains(key))
            w.save(key, orEmpty(r.stockModules.value(key)));
        else
            kept.append(key);
    }
    // An outlet of a food court keeps its ids whatever its type: its food-court wallet orders and
    // searches name them. Null ids are stored empty.
    w.save(SettingKey::FoodCourtUniqId, orEmpty(r.foodCourtUniqueid));
    w.save(SettingKey::FoodCourtId, orEmpty(r.foodCourtId));
    // Other outlet types leave the stored quick mode as it is; nothing here turns it off.
    if (r.outletType == OutletType::FoodCourt)
        w.saveVal(SettingKey::QuickMode, true);
    w.save(SettingKey::PinReport, orEmpty(r.reportRestrictionPin));
    w.save(SettingKey::PinReportStatus, orEmpty(r.reportRestrictionPinStatus));
    w.save(SettingKey::BusinessId, orEmpty(r.businessId));

    // After a refused write `&&` skips commit(), and the batch ends uncommitted.
    const bool stored = w.ok && batch.commit();
    if (stored)
        ReplySettings::logKept(QStringLiteral("outlet record"), kept);
    UiHook::current().hideProgress();
    return stored;
}
