/*
 * Assembles the fields of a startup request and stores what the reply brings. A Json reply is
 * parsed into a MembershipPojo and handed to the other storeReply, which writes through the two
 * functions of a SettingsWriter; stored() binds those to KeyConst, and another writer can direct
 * the same values elsewhere.
 */
#include "app/SplashRefresh.h"

#include "app/FirstScreenChoice.h"
#include "core/KeyConst.h"
#include "core/ReplySettings.h"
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
    // The user name is left out when empty, while the two ids are sent even then.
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
    static const QStringList refused
        = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("202"), QStringLiteral("204")};
    // Returns before the first write, so a refused reply leaves the settings untouched.
    if (refused.contains(reply.success))
        return false;

    const QString blank(QLatin1String(""));
    QStringList kept;
    if (const std::optional<QString> places = ReplySettings::decimalPlaces(reply.decimalValue))
        writer.saveString(SettingKey::DecimalPlaces, *places);
    else
        kept.append(SettingKey::DecimalPlaces);
    writer.saveVal(SettingKey::OnlineOrder, reply.urbanpiperStatus == QLatin1String("on"));
    // Overwritten first, so an id from an earlier reply does not outlast a status that is off or a
    // reply without one.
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
    // A module named without a value is stored as blank; one not named keeps its stored value and
    // is logged as kept.
    for (QLatin1StringView key : SettingKey::StockModules) {
        if (reply.stockModules.contains(key))
            writer.saveString(key, reply.stockModules.value(key).value_or(blank));
        else
            kept.append(key);
    }
    ReplySettings::logKept(QLatin1String(ENDPOINT), kept);
    return true;
}

bool storeReply(const Json &reply, const SettingsWriter &writer)
{
    const std::optional<MembershipPojo> membership = MembershipPojo::fromJson(reply);
    // False covers both an unparsable reply and a refused one.
    return membership && storeReply(*membership, writer);
}

} // namespace SplashRefresh
