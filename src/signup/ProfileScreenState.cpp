#include "signup/ProfileScreenState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "dinein/waiterAPI.h"
#include "signup/FormRules.h"

void ProfileScreenState::getData()
{
    name = KeyConst::retriveString(QStringLiteral("restaurant_name"));
    phone = KeyConst::retriveString(QStringLiteral("restaurant_phone"));
    address = KeyConst::retriveString(QStringLiteral("restaurant_address"));
    taxNo = KeyConst::retriveString(QStringLiteral("gstno"));
}

QCoro::Task<bool> ProfileScreenState::updateData()
{
    waiterAPI::Settings values;
    values.name = name;
    values.address = address;
    values.phno = phone;
    values.gstno = taxNo;
    const Json reply = co_await waiterAPI::update_setting(values);
    if (!FormRules::accepted(reply))
        co_return false;
    KeyConst::Batch batch;
    KeyConst::saveString(QStringLiteral("restaurant_name"), name);
    KeyConst::saveString(QStringLiteral("restaurant_phone"), phone);
    KeyConst::saveString(QStringLiteral("restaurant_address"), address);
    KeyConst::saveString(QStringLiteral("gstno"), taxNo);
    batch.commit();
    ApiResponse::showMsg(tr_("update_success_msg"));
    co_return true;
}
