#include "app/SplashRefresh.h"

#include "app/FirstScreenChoice.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

SettingsWriter SettingsWriter::stored()
{
    return {[](const QString &key, const QString &value) { KeyConst::saveString(key, value); },
        [](const QString &key, bool value) { KeyConst::saveVal(key, value); }};
}

namespace SplashRefresh {

QList<QPair<QString, QString>> requestFields(const StartupKeys &keys)
{
    QList<QPair<QString, QString>> fields = {
        {QStringLiteral("restaurant_id"), keys.text(SettingKey::RestId)},
        {QStringLiteral("rest_unique_id"), keys.text(SettingKey::RestUniqId)},
    };
    const QString user = keys.text(SettingKey::RestaurantUserName);
    if (!user.isEmpty())
        fields.append({QStringLiteral("username"), user});
    return fields;
}

QString successOf(const Json &reply)
{
    return JsonText::get(reply, "success", QStringLiteral("1"));
}

bool storeReply(const MembershipPojo &reply, const SettingsWriter &writer)
{
    static const QStringList kept
        = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("202"), QStringLiteral("204")};
    if (kept.contains(reply.success))
        return false;

    const QString blank(QLatin1String(""));
    writer.saveString(SettingKey::DecimalPlaces, reply.decimalValue);
    writer.saveVal(SettingKey::OnlineOrder, reply.urbanpiperStatus == QLatin1String("on"));
    writer.saveString(SettingKey::WeraFoodMerchantId, blank);
    if (reply.werafoodsStatus == QLatin1String("on")) {
        writer.saveVal(SettingKey::WeraFoodOrder, true);
        if (reply.werafoodMerchantId && !reply.werafoodMerchantId->isEmpty())
            writer.saveString(SettingKey::WeraFoodMerchantId, *reply.werafoodMerchantId);
    } else {
        writer.saveVal(SettingKey::WeraFoodOrder, false);
    }
    if (reply.poStockApproval)
        writer.saveString(SettingKey::PoStockApproval, *reply.poStockApproval);
    for (QLatin1StringView key : SettingKey::StockModules)
        writer.saveString(key, reply.stockModules.value(key).value_or(blank));
    return true;
}

bool storeReply(const Json &reply, const SettingsWriter &writer)
{
    const std::optional<MembershipPojo> membership = MembershipPojo::fromJson(reply);
    return membership && storeReply(*membership, writer);
}

} // namespace SplashRefresh
