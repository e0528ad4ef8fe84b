#pragma once

#include "core/Json.h"
#include "core/api_service.h"

#include <QCoro/QCoroTask>
#include <QString>

// Item-master counts and writes of the outlet's catalogue, and what the outlet offers on the online ordering
// platforms and at which online prices. The lists show nothing and come back as the layer gives
// them (a list when the service answers with data); the writes run under the busy spinner, show
// the no-network and failure texts, and hand back the reply unchanged.
class dataAPI
{
public:
    // get_count; the decoded reply ("data_added" is "no" while the outlet has no catalogue).
    static QCoro::Task<Json> getDataCount();

    // get_rest_status: the platforms and whether each is offered.
    static QCoro::Task<Json> getPlatforms();
    // get_online_category_wise_items_status: categories with their items' online status and price.
    static QCoro::Task<Json> getItems();
    // get_online_variation_list: the variations with their online status and price.
    static QCoro::Task<Json> onlineVariation();

    // update_rest_status: `status` ("enable"/"disable") of the platform named `kitchenName`.
    static QCoro::Task<Json> updatePlatformStatus(QString kitchenName, QString status);
    // update_online_items_status
    static QCoro::Task<Json> update_online_items_status(QString itemId, QString status);
    // update_online_variation_status
    static QCoro::Task<Json> updateVarStatus(QString prefId, QString status);
    // update_online_items_price: the price goes as typed.
    static QCoro::Task<Json> updateOnlineItem(QString itemId, QString price);
    // update_online_variation_price: the price goes as typed.
    static QCoro::Task<Json> updateOnlineVar(QString prefId, QString price);

    // The item master's category writes: add_category, update_category (`id` its cuisine_id),
    // delete_category.
    static QCoro::Task<Json> addCategory(QString cuisineName, QString itemPricing, QString taxId);
    static QCoro::Task<Json> editCategory(QString cuisineName, QString itemPricing, QString taxId, QString id);
    static QCoro::Task<Json> deleteCategory(QString id);
    // add_taxes and update_taxes; the percentage goes as typed.
    static QCoro::Task<Json> insertTax(QString name, QString percentage, QString itemPricing);
    static QCoro::Task<Json> updateTax(QString name, QString percentage, QString itemPricing, QString id);

    // add_payment_type, update_payment_type, delete_payment_type.
    static QCoro::Task<Json> insertPT(QString payModeType);
    static QCoro::Task<Json> updatePT(QString payModeType, QString id);
    static QCoro::Task<Json> deletePT(QString id);
    // add_table, update_table, delete_table.
    static QCoro::Task<Json> insertTbl(QString name, QString sectionId);
    static QCoro::Task<Json> updateTbl(QString name, QString id, QString sectionId);
    static QCoro::Task<Json> deleteTbl(QString id);
    // add_section and update_section go by the outlet id alone: no rest_unique_id.
    static QCoro::Task<Json> insertSection(QString name);
    static QCoro::Task<Json> updateSection(QString name, QString id);
    // add_income_expense_category, update_income_expense_category, delete_income_expense_category:
    // no outlet ids.
    static QCoro::Task<Json> addIECategory(QString categoryName, QString status);
    static QCoro::Task<Json> editIECategory(QString categoryName, QString status, QString id);
    static QCoro::Task<Json> deleteIECategory(QString id);
    // add_new_cashier: a new cashier or driver account, always with the user name "mmm" (the
    // form asks none). The reply map, or an empty map when the reply is not one.
    static QCoro::Task<Json> addMember(
        QString password, QString role, QString fullName, QString address, QString phoneNo);
    // add_variation and update_variation: the group's body posted as JSON.
    static QCoro::Task<Json> insertVariation(Json body);
    static QCoro::Task<Json> updateVariation(Json body);
    // get_all_units with no fields at all; no spinner, no message.
    static QCoro::Task<Json> getUnits();
    // add_item and update_item with the item's fields as the form orders them; delete_item.
    static QCoro::Task<Json> insertItem(api_service::Form form);
    static QCoro::Task<Json> updateItem(api_service::Form form);
    static QCoro::Task<Json> deleteItem(QString id);
};
