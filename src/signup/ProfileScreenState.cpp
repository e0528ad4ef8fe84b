/*
 * Carries the outlet profile from the stored settings into the form and, after an edit, through
 * the service back into the settings.
 */
#include "signup/ProfileScreenState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "signin/waiterAPI.h"
#include "signup/FormRules.h"

void ProfileScreenState::getData()
{
    name = KeyConst::retriveString(SettingKey::RestaurantName);
    phone = KeyConst::retriveString(SettingKey::RestaurantPhone);
    address = KeyConst::retriveString(SettingKey::RestaurantAddress);
    taxNo = KeyConst::retriveString(SettingKey::GstNo);
}

QCoro::Task<bool> ProfileScreenState::updateData()
{
    waiterAPI::Settings values;
    values.name = name;
    values.address = address;
    values.phno = phone;
    values.gstno = taxNo;
    const Json reply = co_await waiterAPI::update_setting(values);
    // The service decides first: a refused update leaves the stored values as they were, and no
    // message is shown here.
    if (!FormRules::accepted(reply))
        co_return false;
    // The batch is opened before the saves and committed after the last one, ahead of the success
    // message.
    KeyConst::Batch batch;
    KeyConst::saveString(SettingKey::RestaurantName, name);
    KeyConst::saveString(SettingKey::RestaurantPhone, phone);
    KeyConst::saveString(SettingKey::RestaurantAddress, address);
    KeyConst::saveString(SettingKey::GstNo, taxNo);
    batch.commit();
    ApiResponse::showMsg(tr_("update_success_msg"));
    co_return true;
}
