#pragma once

#include "core/Json.h"
#include "core/api_service.h"

#include <QCoro/QCoroTask>
#include <QString>

class QObject;

// Request functions of the WeraFoods platform's endpoints. With a screen (`ctx`) a call shows the
// busy spinner and the no-network and failure texts; only whether there is one matters.
class weraFoodAPI
{
public:
    // The new status of a WeraFoods order: the outlet ids, the order and its new state go into the
    // caller's fields (orderAPI::putStatusFields), and the signed-in staff member only for an
    // acceptance ("1"). The reply as it came.
    static QCoro::Task<Json> changeStatusOrderApp(
        QString orderId, QString newState, api_service::Form fields, QObject *ctx);

    // What the outlet offers through the aggregator, and at which prices. The platform list shows
    // nothing; the writes run under the busy spinner with the no-network and failure texts. Each
    // hands back the reply as it came.
    // werafoods_get_rest_status
    static QCoro::Task<Json> wf_getPlatforms();
    // werafoods_update_rest_status: `activePlatforms` the ids of the platforms left on, joined by ",".
    static QCoro::Task<Json> wf_updatePlatformStatus(QString activePlatforms);
    // werafoods_update_online_items_status
    static QCoro::Task<Json> wf_update_online_items_status(QString itemId, QString status);
    // werafoods_update_online_variation_status
    static QCoro::Task<Json> wf_updateVarStatus(QString prefId, QString status);
    // werafoods_update_online_items_price: the price goes as typed.
    static QCoro::Task<Json> wf_updateOnlineItem(QString itemId, QString price);
    // update_online_variation_price with the merchant in place of rest_unique_id.
    static QCoro::Task<Json> wf_updateOnlineVar(QString prefId, QString price);
};
