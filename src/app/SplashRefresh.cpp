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

bool storeReply(const Json &reply, const SettingsWriter &writer)
{
    static const QStringList kept
        = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("202"), QStringLiteral("204")};
    if (kept.contains(successOf(reply)))
        return false;

    writer.saveString(QStringLiteral("dval"), JsonText::get(reply, "decimal_value"));
    writer.saveVal(QStringLiteral("online_order"), JsonText::get(reply, "urbanpiper_status") == QLatin1String("on"));
    writer.saveString(QStringLiteral("wera_food_merchantid"), QString(QLatin1String("")));
    if (JsonText::get(reply, "werafoods_status") == QLatin1String("on")) {
        writer.saveVal(QStringLiteral("wera_food_order"), true);
        const QString merchant = JsonText::get(reply, "werafood_merchant_id", QString(), true);
        if (!merchant.isEmpty())
            writer.saveString(QStringLiteral("wera_food_merchantid"), merchant);
    } else {
        writer.saveVal(QStringLiteral("wera_food_order"), false);
    }
    if (JsonText::has(reply, "po_stock_approval"))
        writer.saveString(QStringLiteral("po_stock_approval"), JsonText::get(reply, "po_stock_approval"));
    for (const char *key : {"add_item_stock_status", "item_stock_consumption_status", "item_stock_request_status",
             "reconcile_item_stock_status", "transfer_item_stock_status", "add_recipe_stock_status",
             "item_wise_recipe_consumption_status", "recipe_stock_consumption_status",
             "raw_material_stock_request_status", "reconcile_recipe_stock_status", "transfer_recipe_stock_status",
             "cancel_previous_date_orders_status"})
        writer.saveString(QString::fromLatin1(key), JsonText::get(reply, key, QString(QLatin1String(""))));
    return true;
}

} // namespace SplashRefresh
