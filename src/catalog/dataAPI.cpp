/*
 * Builds the form of named fields an endpoint expects, with the outlet ids it goes by, and awaits
 * one post whose reply becomes the result. Lists go out through apiPostHeaderService and writes
 * through ApiResponse::post, so the choice between the two also decides whether the user sees a
 * spinner and messages. The class keeps no state between calls. Payment type, table, section and
 * cashier writes share two local helpers that put the ids in front of the fields.
 */
#include "catalog/dataAPI.h"

#include "core/ApiResponse.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"

QCoro::Task<Json> dataAPI::getDataCount()
{
    // The ids are read from the settings at each call, so a changed outlet counts from the next
    // request on.
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("rest_unique_id"), KeyConst::retriveString(SettingKey::RestUniqId)}};
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("get_count"), std::move(form));
}

QCoro::Task<Json> dataAPI::getPlatforms()
{
    // Goes by the outlet id alone, as the switch in updatePlatformStatus does.
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)}};
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("get_rest_status"), std::move(form));
}

QCoro::Task<Json> dataAPI::getItems()
{
    api_service::Form form = api_service::outletForm();
    co_return co_await api_service::apiPostHeaderService(
        QStringLiteral("get_online_category_wise_items_status"), std::move(form));
}

QCoro::Task<Json> dataAPI::onlineVariation()
{
    api_service::Form form = api_service::outletForm();
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("get_online_variation_list"), std::move(form));
}

// The texts are taken by value here and in the other writes: a coroutine keeps its own copies of
// such parameters, so the caller's strings may go away while the post is pending.
QCoro::Task<Json> dataAPI::updatePlatformStatus(QString kitchenName, QString status)
{
    // The platform switch goes by the outlet alone: no rest_unique_id.
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("kitchen_name"), kitchenName}, {QStringLiteral("status"), status}};
    co_return co_await ApiResponse::post(QStringLiteral("update_rest_status"), std::move(form));
}

QCoro::Task<Json> dataAPI::update_online_items_status(QString itemId, QString status)
{
    // The outlet form comes first and the call's own fields are appended, which keeps the field
    // order the same from call to call.
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("item_id"), itemId});
    form.append({QStringLiteral("status"), status});
    co_return co_await ApiResponse::post(QStringLiteral("update_online_items_status"), std::move(form));
}

// The variation twin of update_online_items_status; it names its target by pref_id instead of
// item_id.
QCoro::Task<Json> dataAPI::updateVarStatus(QString prefId, QString status)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("pref_id"), prefId});
    form.append({QStringLiteral("status"), status});
    co_return co_await ApiResponse::post(QStringLiteral("update_online_variation_status"), std::move(form));
}

QCoro::Task<Json> dataAPI::updateOnlineItem(QString itemId, QString price)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("item_id"), itemId});
    // The price is not parsed on the way, so an empty or non-numeric text is posted too and the
    // caller has to check it beforehand.
    form.append({QStringLiteral("online_price"), price});
    co_return co_await ApiResponse::post(QStringLiteral("update_online_items_price"), std::move(form));
}

QCoro::Task<Json> dataAPI::updateOnlineVar(QString prefId, QString price)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("pref_id"), prefId});
    // The price key differs from the item's: online_pref_price here, online_price in
    // updateOnlineItem.
    form.append({QStringLiteral("online_pref_price"), price});
    co_return co_await ApiResponse::post(QStringLiteral("update_online_variation_price"), std::move(form));
}

QCoro::Task<Json> dataAPI::addCategory(QString cuisineName, QString itemPricing, QString taxId)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("cuisine_name"), cuisineName});
    form.append({QStringLiteral("item_pricing"), itemPricing});
    form.append({QStringLiteral("tax_id"), taxId});
    co_return co_await ApiResponse::post(QStringLiteral("add_category"), std::move(form));
}

// Sends the whole category, not only what changed, so the caller must pass the unchanged values as
// well. The id comes last, after three other texts, and the compiler will not notice swapped
// arguments.
QCoro::Task<Json> dataAPI::editCategory(QString cuisineName, QString itemPricing, QString taxId, QString id)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("cuisine_name"), cuisineName});
    form.append({QStringLiteral("item_pricing"), itemPricing});
    form.append({QStringLiteral("tax_id"), taxId});
    form.append({QStringLiteral("id"), id});
    co_return co_await ApiResponse::post(QStringLiteral("update_category"), std::move(form));
}

QCoro::Task<Json> dataAPI::deleteCategory(QString id)
{
    // Only the id is sent beyond the outlet form.
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("id"), id});
    co_return co_await ApiResponse::post(QStringLiteral("delete_category"), std::move(form));
}

QCoro::Task<Json> dataAPI::insertTax(QString name, QString percentage, QString itemPricing)
{
    // The tax requests carry no outlet ids.
    api_service::Form form {{QStringLiteral("name"), name}, {QStringLiteral("percentage"), percentage},
        {QStringLiteral("item_pricing"), itemPricing}};
    co_return co_await ApiResponse::post(QStringLiteral("add_taxes"), std::move(form));
}

// Posts the same fields as insertTax plus the id of the tax to change. The id is the last
// parameter but the first field of the form.
QCoro::Task<Json> dataAPI::updateTax(QString name, QString percentage, QString itemPricing, QString id)
{
    api_service::Form form {{QStringLiteral("id"), id}, {QStringLiteral("name"), name},
        {QStringLiteral("percentage"), percentage}, {QStringLiteral("item_pricing"), itemPricing}};
    co_return co_await ApiResponse::post(QStringLiteral("update_taxes"), std::move(form));
}

namespace {
// The outlet pair, then the given fields in order, under the spinner with its texts.
QCoro::Task<Json> postMasterWrite(QString endpoint, api_service::Form fields)
{
    // Callers pass only their own fields; adding the outlet ids there too would send them twice.
    api_service::Form form = api_service::outletForm();
    form.append(fields);
    co_return co_await ApiResponse::post(std::move(endpoint), std::move(form));
}

// The counterpart of postMasterWrite for endpoints that go by restaurant_id alone. Moving a call
// from one helper to the other changes which ids it sends.
QCoro::Task<Json> postSectionWrite(QString endpoint, api_service::Form fields)
{
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)}};
    form.append(fields);
    co_return co_await ApiResponse::post(std::move(endpoint), std::move(form));
}
} // namespace

QCoro::Task<Json> dataAPI::insertPT(QString payModeType)
{
    // This list holds only the call's own field; postMasterWrite puts the outlet form in front.
    api_service::Form fields {{QStringLiteral("pay_mode_type"), payModeType}};
    co_return co_await postMasterWrite(QStringLiteral("add_payment_type"), std::move(fields));
}

// The new type comes before the id, both in the parameters and in the form.
QCoro::Task<Json> dataAPI::updatePT(QString payModeType, QString id)
{
    api_service::Form fields {{QStringLiteral("pay_mode_type"), payModeType}, {QStringLiteral("id"), id}};
    co_return co_await postMasterWrite(QStringLiteral("update_payment_type"), std::move(fields));
}

QCoro::Task<Json> dataAPI::deletePT(QString id)
{
    api_service::Form fields {{QStringLiteral("id"), id}};
    co_return co_await postMasterWrite(QStringLiteral("delete_payment_type"), std::move(fields));
}

// The table is tied to its section by section_id, so the section's id is passed here and not its
// name.
QCoro::Task<Json> dataAPI::insertTbl(QString name, QString sectionId)
{
    api_service::Form fields {{QStringLiteral("name"), name}, {QStringLiteral("section_id"), sectionId}};
    co_return co_await postMasterWrite(QStringLiteral("add_table"), std::move(fields));
}

// The table's id stands before the section's, whereas insertTbl takes the section right after the
// name. All three are plain texts, so a mix-up compiles and would send the ids under each other's
// keys.
QCoro::Task<Json> dataAPI::updateTbl(QString name, QString id, QString sectionId)
{
    api_service::Form fields {
        {QStringLiteral("name"), name}, {QStringLiteral("id"), id}, {QStringLiteral("section_id"), sectionId}};
    co_return co_await postMasterWrite(QStringLiteral("update_table"), std::move(fields));
}

QCoro::Task<Json> dataAPI::deleteTbl(QString id)
{
    // The section is not needed to delete a table; its own id is enough.
    api_service::Form fields {{QStringLiteral("id"), id}};
    co_return co_await postMasterWrite(QStringLiteral("delete_table"), std::move(fields));
}

QCoro::Task<Json> dataAPI::insertSection(QString name)
{
    // Goes through postSectionWrite, not postMasterWrite, to leave out rest_unique_id.
    api_service::Form fields {{QStringLiteral("name"), name}};
    co_return co_await postSectionWrite(QStringLiteral("add_section"), std::move(fields));
}

QCoro::Task<Json> dataAPI::updateSection(QString name, QString id)
{
    // A rename: the name is the only value sent besides the ids.
    api_service::Form fields {{QStringLiteral("name"), name}, {QStringLiteral("id"), id}};
    co_return co_await postSectionWrite(QStringLiteral("update_section"), std::move(fields));
}

QCoro::Task<Json> dataAPI::addMember(QString password, QString role, QString fullName, QString address, QString phoneNo)
{
    api_service::Form fields {{QStringLiteral("username"), QStringLiteral("mmm")},
        {QStringLiteral("password"), password}, {QStringLiteral("role"), role},
        {QStringLiteral("full_name"), fullName}, {QStringLiteral("address"), address},
        {QStringLiteral("phone_no"), phoneNo}};
    // The reply is held in a local because its shape is checked before it is returned; the other
    // writes pass theirs straight on.
    const Json reply = co_await postMasterWrite(QStringLiteral("add_new_cashier"), std::move(fields));
    // A list, a text or null becomes an empty object, so the caller can look up keys without
    // testing the type first.
    co_return reply.is_object() ? reply : Json::object();
}

// Takes a JSON body where the other writes take a form. No outlet ids are added here, so the body
// must already hold all that is to be sent.
QCoro::Task<Json> dataAPI::insertVariation(Json body)
{
    co_return co_await ApiResponse::post(QStringLiteral("add_variation"), std::move(body));
}

QCoro::Task<Json> dataAPI::updateVariation(Json body)
{
    // Nothing tells the two variation calls apart but the endpoint, so the group to change has to
    // be named within the body.
    co_return co_await ApiResponse::post(QStringLiteral("update_variation"), std::move(body));
}

QCoro::Task<Json> dataAPI::getUnits()
{
    // The quiet post is used as for the other lists, so a failure has to be recognised from the
    // reply.
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("get_all_units"), api_service::Form());
}

// Unlike deleteItem, this adds no outlet form: the caller's form is posted as it comes and must
// already contain any ids.
QCoro::Task<Json> dataAPI::insertItem(api_service::Form form)
{
    co_return co_await ApiResponse::post(QStringLiteral("add_item"), std::move(form));
}

QCoro::Task<Json> dataAPI::updateItem(api_service::Form form)
{
    // As with insertItem, the form is complete on arrival; the item's id has to be among its
    // fields.
    co_return co_await ApiResponse::post(QStringLiteral("update_item"), std::move(form));
}

QCoro::Task<Json> dataAPI::deleteItem(QString id)
{
    api_service::Form form = api_service::outletForm();
    form.append({QStringLiteral("id"), id});
    co_return co_await ApiResponse::post(QStringLiteral("delete_item"), std::move(form));
}

// The status goes as the text given, without a check of its value.
QCoro::Task<Json> dataAPI::addIECategory(QString categoryName, QString status)
{
    api_service::Form form {{QStringLiteral("category_name"), categoryName}, {QStringLiteral("status"), status}};
    co_return co_await ApiResponse::post(QStringLiteral("add_income_expense_category"), std::move(form));
}

// Both the name and the status are sent even if only one of them changed.
QCoro::Task<Json> dataAPI::editIECategory(QString categoryName, QString status, QString id)
{
    api_service::Form form {{QStringLiteral("category_name"), categoryName}, {QStringLiteral("status"), status},
        {QStringLiteral("id"), id}};
    co_return co_await ApiResponse::post(QStringLiteral("update_income_expense_category"), std::move(form));
}

QCoro::Task<Json> dataAPI::deleteIECategory(QString id)
{
    // The id is the whole form, since these categories are addressed without the outlet.
    api_service::Form form {{QStringLiteral("id"), id}};
    co_return co_await ApiResponse::post(QStringLiteral("delete_income_expense_category"), std::move(form));
}
