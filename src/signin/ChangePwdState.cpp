/*
 * Loads the sign-in settings and sends password and switch changes to the service. getInfo() has
 * to run before changePwd(), because the waiterId it loads decides which of the two password
 * requests is sent.
 */
#include "signin/ChangePwdState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "itemmaster/cuisineDishAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/authenticationAPI.h"
#include "signin/waiterAPI.h"

namespace {

QString flag(bool on)
{
    return on ? u"true"_qs : u"false"_qs;
}

} // namespace

void ChangePwdState::getInfo()
{
    waiterId = KeyConst::retriveString(SettingKey::WaiterId);
    adminSwitch = KeyConst::retriveVal(SettingKey::AskPin);
    cashierSwitch = KeyConst::retriveVal(SettingKey::CashierPin);
}

QCoro::Task<bool> ChangePwdState::changePwd(QString currentPassword, QString newPassword)
{
    Json reply;
    if (cashierMode())
        reply = co_await waiterAPI::changepwd(currentPassword, newPassword);
    else
        reply = co_await authenticationAPI::changeoutletPwd(currentPassword, newPassword);
    // Only the number 1 means success: a missing key yields null, and the text "1" does not match
    // either.
    if (reply.is_object() && reply.value("success", Json()) == 1) {
        ApiResponse::showMsg(tr_("success_change_pwd"));
        co_return true;
    }
    // A no-network or failure reply shows nothing here even if it has a message; another refusal
    // is shown in the service's own words.
    if (reply.is_object() && reply.contains("message") && !api_service::isNoNetwork(reply)
        && !api_service::isFailure(reply))
        ApiResponse::showMsg(JsonText::get(reply, "message"));
    co_return false;
}

QCoro::Task<void> ChangePwdState::changePinSetting(bool admin, bool cashier)
{
    // This request also sets the decimal places, so the stored value is sent along to keep it
    // unchanged.
    const Json reply = co_await cuisineDishAPI::updateDecimalVal(
        KeyConst::retriveString(SettingKey::DecimalPlaces), flag(admin), flag(cashier));
    if (reply.value("success", Json()) == 1) {
        KeyConst::Batch batch;
        KeyConst::saveVal(SettingKey::AskPin, admin);
        KeyConst::saveVal(SettingKey::CashierPin, cashier);
        batch.commit();
        co_await Platform::clock().delay(STORED_PAUSE_MS);
        ApiResponse::showMsg(tr_("update_success_msg"));
    }
    getInfo();
}
