#include "app/SplashRefresh.h"

#include "app/FirstScreenChoice.h"
#include "core/KeyConst.h"

SettingsWriter SettingsWriter::stored()
{
    return {[](const QString &key, const QString &value) { KeyConst::saveString(key, value); },
        [](const QString &key, bool value) { KeyConst::saveVal(key, value); }};
}

namespace SplashRefresh {

QList<QPair<QString, QString>> requestFields(const StartupKeys &keys)
{
    QList<QPair<QString, QString>> fields = {
        {QStringLiteral("restaurant_id"), keys.text(QStringLiteral("rest_id"))},
        {QStringLiteral("rest_unique_id"), keys.text(QStringLiteral("rest_uniq_id"))},
    };
    const QString user = keys.text(QStringLiteral("restaurant_user_name"));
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
    writer.saveString(QStringLiteral("dval"), reply.decimalValue);
    writer.saveVal(QStringLiteral("online_order"), reply.urbanpiperStatus == QLatin1String("on"));
    writer.saveString(QStringLiteral("wera_food_merchantid"), blank);
    if (reply.werafoodsStatus == QLatin1String("on")) {
        writer.saveVal(QStringLiteral("wera_food_order"), true);
        if (reply.werafoodMerchantId && !reply.werafoodMerchantId->isEmpty())
            writer.saveString(QStringLiteral("wera_food_merchantid"), *reply.werafoodMerchantId);
    } else {
        writer.saveVal(QStringLiteral("wera_food_order"), false);
    }
    if (reply.poStockApproval)
        writer.saveString(QStringLiteral("po_stock_approval"), *reply.poStockApproval);
    for (const char *key : {"add_item_stock_status", "item_stock_consumption_status", "item_stock_request_status",
             "reconcile_item_stock_status", "transfer_item_stock_status", "add_recipe_stock_status",
             "item_wise_recipe_consumption_status", "recipe_stock_consumption_status",
             "raw_material_stock_request_status", "reconcile_recipe_stock_status", "transfer_recipe_stock_status",
             "cancel_previous_date_orders_status"}) {
        const QString name = QString::fromLatin1(key);
        writer.saveString(name, reply.stockModules.value(name).value_or(blank));
    }
    return true;
}

bool storeReply(const Json &reply, const SettingsWriter &writer)
{
    const std::optional<MembershipPojo> membership = MembershipPojo::fromJson(reply);
    return membership && storeReply(*membership, writer);
}

} // namespace SplashRefresh
