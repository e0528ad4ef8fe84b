/*
 * Builds the rows of the item master's menu from stored settings and talks to the service about
 * the outlet's data. getData() has to run before entries() can offer the online and table rows,
 * because both depend on settings it reads. Changes are announced through changed(), upon which a
 * view reads the state again.
 */
#include "itemmaster/ItemMasterState.h"

#include "catalog/dataAPI.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "itemmaster/cuisineDishAPI.h"

#include <QPointer>

ItemMasterState::ItemMasterState(QObject *parent)
    : QObject(parent)
{ }

QCoro::Task<void> ItemMasterState::getData()
{
    // The object may be destroyed during an await; the guarded pointer is then null and the
    // coroutine leaves before touching a member.
    QPointer<ItemMasterState> self(this);
    m_showOnlineMenu = KeyConst::retriveVal(SettingKey::CustomerApp) || KeyConst::retriveVal(SettingKey::OnlineOrder)
        || KeyConst::retriveVal(SettingKey::WeraFoodOrder);
    m_businessType = KeyConst::retriveString(SettingKey::BusinessType);
    // The settings are read without waiting, so the rows can be drawn before the count arrives.
    emit changed();
    const Json reply = co_await dataAPI::getDataCount();
    if (!self)
        co_return;
    // Only the text "no" clears the flag. A failed reply, a missing key or another type leaves it
    // as it was, at first true.
    if (reply.is_object() && reply.contains("data_added") && reply.at("data_added").is_string()
        && JsonText::text(reply.at("data_added")) == u"no")
        m_dataPresent = false;
    emit changed();
}

QList<ItemMasterState::Entry> ItemMasterState::entries() const
{
    QList<Entry> rows;
    if (m_showOnlineMenu)
        rows.append({tr_("online_menu"), tr_("items") + QStringLiteral(", ") + tr_("txt_variations"), QStringLiteral("OnlineMenu")});
    rows.append({tr_("items"), tr_("item_desc"), QStringLiteral("ItemList")});
    rows.append({tr_("categories"), tr_("category_desc"), QStringLiteral("CategoryList")});
    rows.append({tr_("taxes"), tr_("tax_desc"), QStringLiteral("TaxList")});
    rows.append({tr_("payment_type"), tr_("payment_type_desc"), QStringLiteral("PaymentTypeList")});
    rows.append({tr_("txt_variations"), tr_("variation_desc"), QStringLiteral("VariationList")});
    if (m_businessType == BusinessType::TableService)
        rows.append({tr_("table"), tr_("table_desc"), QStringLiteral("TableList")});
    rows.append({tr_("incomeexpense_category"), tr_("child_ie_cat_desc"), QStringLiteral("CashFlowCategory")});
    rows.append({tr_("members"), tr_("child_member_desc"), QStringLiteral("MemberList")});
    rows.append({tr_("txt_settings"), tr_("child_setting_desc"), QStringLiteral("Settings")});
    return rows;
}

void ItemMasterState::select(const QString &route)
{
    m_selected = route;
    emit changed();
}

QCoro::Task<void> ItemMasterState::addDemoData()
{
    QPointer<ItemMasterState> self(this);
    if (!m_confirm)
        co_return;
    const bool yes = co_await m_confirm();
    if (!self || !yes)
        co_return;
    const Json reply = co_await cuisineDishAPI::addDemoData();
    if (!self)
        co_return;
    // 0: the outlet has data already. 1 says nothing: the button stays until the menu opens again.
    const auto success = reply.find("success");
    // Only a numeric 0 brings the message; the text "0" does not.
    if (success != reply.end() && success->is_number() && success->get<double>() == 0.0)
        ApiResponse::showMsg(tr_("data_avaliable"));
}
