#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

// The five ways the terminal talks to the back-office service. Error style: failures are values,
// nothing throws; the caller gets the decoded body of a 2xx reply or a map of the layer's own:
// {"success": 101} when there is no network (nothing is sent), {"success": 102} on any failure
// (no answer, dropped connection, time-out, an HTTP error status, a body that is not JSON or is
// nested deeper than JsonText::MAX_DEPTH, a body longer than MAX_REPLY_BYTES). A post is sent once
// per call: the transport never sends it again by itself. A body is read as it arrives.
class api_service
{
public:
    // Form fields in the order they are sent.
    using Form = QList<QPair<QString, QString>>;

    static constexpr int NO_NETWORK = 101;
    static constexpr int FAILURE = 102;
    // The longest reply body taken; a longer one is refused as a failure before it is read whole,
    // by the length it announces or as its bytes come.
    static constexpr qint64 MAX_REPLY_BYTES = 200 * 1024 * 1024;

    // Takes the elements of a list reply one at a time, as their text (JsonText::ListStream), for
    // the caller to parse.
    using ListElements = std::function<void(QByteArray &&element)>;

    // POST form with the brand-id header (the stored brand_id).
    static QCoro::Task<Json> apiPostHeaderService(QString endpoint, Form form);
    // The same for a reply that may be a long list: the elements of a 2xx list reply go to
    // `elements` one at a time as they arrive, so neither the body nor its tree is held whole, and
    // the reply comes back as an empty list; any other reply comes back as it is. An element that
    // is not JSON within its brackets is the caller's to find when it parses it. On a failure the
    // elements handed on so far are not the whole list.
    static QCoro::Task<Json> apiPostHeaderService(QString endpoint, Form form, ListElements elements);
    // POST JSON with the brand-id header; a non-empty brandId replaces the stored brand_id. A reply
    // with one of `statusesRead` (HTTP error statuses the caller reads itself) comes back decoded.
    static QCoro::Task<Json> apiObjPostHeaderService(
        QString endpoint, Json body, QString brandId = QString(), QList<int> statusesRead = {});
    // POST form without any header: the calls made before an outlet is signed in.
    static QCoro::Task<Json> apiPostService(QString endpoint, Form form = Form());
    // GET get_business_types, no header.
    static QCoro::Task<Json> apiGetService();
    // GET rest_list with the brand-id header.
    static QCoro::Task<Json> apiGetHeaderService();

    // restaurant_id and rest_unique_id from the settings, the form most outlet requests begin with.
    static Form outletForm();

    // The address of an endpoint.
    static QString url(const QString &endpoint);

    // A reply body as the layer reads it: text in the character set its Content-Type names
    // (UTF-8 when none), parsed within JsonText::MAX_DEPTH, and logged with its secrets masked.
    // None, with the reason in *why, when it is not JSON text.
    static std::optional<Json> readBody(const QByteArray &body, const QByteArray &contentType, QString *why);

    // Requests sent whose callers do not have their replies yet: a test waits for none before it
    // judges a screen at rest.
    static int inFlight();

    // A lower ceiling than MAX_REPLY_BYTES for the replies that follow, for tests; 0 restores it.
    static void setReplyCeiling(qint64 bytes);

    // True for the two maps the layer makes itself.
    static bool isNoNetwork(const Json &reply) { return hasCode(reply, NO_NETWORK); }
    static bool isFailure(const Json &reply) { return hasCode(reply, FAILURE); }
    // A map whose "success" is the number 1: the service did what was asked.
    static bool isAccepted(const Json &reply) { return hasCode(reply, 1); }

private:
    static bool hasCode(const Json &reply, int code);
};
