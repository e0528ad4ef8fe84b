#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

// The five ways the terminal talks to the back-office service. None of them fails towards the
// caller: the reply body comes back decoded whatever the HTTP status, or a map of its own:
// {"success": 101} when there is no network (nothing is sent), {"success": 102} on any failure
// (no answer, dropped connection, time-out, a body that is not JSON).
class api_service
{
public:
    // Form fields in the order they are sent.
    using Form = QList<QPair<QString, QString>>;

    static constexpr int NO_NETWORK = 101;
    static constexpr int FAILURE = 102;

    // POST form with the brand-id header (the stored brand_id).
    static QCoro::Task<Json> apiPostHeaderService(QString endpoint, Form form);
    // POST JSON with the brand-id header; a non-empty brandId replaces the stored brand_id.
    static QCoro::Task<Json> apiObjPostHeaderService(QString endpoint, Json body, QString brandId = QString());
    // POST form without any header: the calls made before an outlet is signed in.
    static QCoro::Task<Json> apiPostService(QString endpoint, Form form = Form());
    // GET get_business_types, no header.
    static QCoro::Task<Json> apiGetService();
    // GET rest_list with the brand-id header.
    static QCoro::Task<Json> apiGetHeaderService();

    // The address of an endpoint.
    static QString url(const QString &endpoint);

    // True for the two maps the layer makes itself.
    static bool isNoNetwork(const Json &reply) { return hasCode(reply, NO_NETWORK); }
    static bool isFailure(const Json &reply) { return hasCode(reply, FAILURE); }

private:
    static bool hasCode(const Json &reply, int code);
};
