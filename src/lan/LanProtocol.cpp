/*
 * Sorts each received text into a kind by cheap text tests first and JSON decoding only where
 * those leave it open, and builds the join texts, the connection record and the leave message.
 * classify() settles joins and connection records itself and passes the rest to lanRequestOf(),
 * handing over a decoded object if it already has one. A result starts as Dropped and gets another
 * kind only once its checks have passed.
 */
#include "lan/LanProtocol.h"

namespace LanProtocol {

// Compared with the whole text, so a name with anything after it does not match.
const QStringList &plainRequests()
{
    static const QStringList names {QStringLiteral("getInactiveTable"), QStringLiteral("getActiveTable"),
        QStringLiteral("getCustomTable"), QStringLiteral("getAllTable"), QStringLiteral("checkConnection"),
        QStringLiteral("k_getOrders"), QStringLiteral("k_getProcessOrders"), QStringLiteral("k_getHistoryOrders"),
        QStringLiteral("k_getPendingOrders"), QStringLiteral("k_updateServerAll")};
    return names;
}

// A key missing from this list is dropped in lanRequestOf(), so a new JSON request has to be named
// here too.
const QStringList &jsonRequestKeys()
{
    static const QStringList keys {QStringLiteral("startNewOrder"), QStringLiteral("getOrderDetail"),
        QStringLiteral("updateOrder"), QStringLiteral("cancelItem"), QStringLiteral("cancelOrder"),
        QStringLiteral("updateDiscountOffer"), QStringLiteral("finishOrder"), QStringLiteral("changeTable"),
        QStringLiteral("splitOrder"), QStringLiteral("addmergeTbl"), QStringLiteral("updateItemStatus"),
        QStringLiteral("updatePaymentTrans"), QStringLiteral("Disconnect"), QStringLiteral("check_connection"),
        QStringLiteral("k_update_itemStatus"), QStringLiteral("k_update_orderStatus"),
        QStringLiteral("k_items_status")};
    return keys;
}

// `decoded` is the object classify() has already parsed, or none; passing it on saves a second
// parse of the same text.
static Classified lanRequestOf(const QString &text, std::optional<Json> decoded)
{
    Classified c;
    if (plainRequests().contains(text)) {
        c.kind = Kind::PlainRequest;
        c.name = text;
        return c;
    }
    // "getMergeTbl7" gives the name "getMergeTbl" and the table id "7".
    if (text.startsWith(MergeTablesRequest)) {
        c.kind = Kind::PlainRequest;
        c.name = MergeTablesRequest;
        c.tableId = text.mid(MergeTablesRequest.size());
        return c;
    }
    // Spares the parse for a text that does not hold the word at all.
    if (!text.contains(QLatin1StringView("key")))
        return c;
    if (!decoded)
        decoded = JsonText::parse(text);
    if (!decoded || !decoded->is_object())
        return c;
    const auto key = decoded->find("key");
    if (key == decoded->end() || !key->is_string())
        return c;
    const QString name = JsonText::fromStd(key->get_ref<const std::string &>());
    if (!jsonRequestKeys().contains(name))
        return c;
    // Every request's "msg" is read as a text before its handler runs.
    const auto msg = decoded->find("msg");
    // An absent or null "msg" passes; a number, an object or a list drops the request.
    if (msg != decoded->end() && !msg->is_null() && !msg->is_string())
        return c;
    c.kind = Kind::JsonRequest;
    c.name = name;
    c.object = std::move(*decoded);
    return c;
}

Classified classify(const QString &text)
{
    // The limit equals the prefix's length: five characters are dropped, while the bare
    // six-character prefix goes on and counts as a join.
    if (text.size() < MinimumLength)
        return {};
    if (text.startsWith(joinPrefix)) {
        Classified c;
        c.kind = Kind::Join;
        return c;
    }
    // The search is case-sensitive and also finds longer words: a request keyed "check_connection"
    // is decoded here and then passed on, while the plain "checkConnection" does not match and
    // goes on undecoded.
    if (text.contains(QLatin1StringView("connection"))) {
        std::optional<Json> decoded = JsonText::parse(text);
        if (!decoded || !decoded->is_object())
            return {};
        if (JsonText::get(*decoded, "key") == QLatin1StringView("connection")) {
            Classified c;
            c.kind = Kind::ConnectionRecord;
            c.name = QStringLiteral("connection");
            c.object = std::move(*decoded);
            return c;
        }
        return lanRequestOf(text, std::move(decoded));
    }
    return lanRequestOf(text, std::nullopt);
}

// The colon belongs to the text that joinedNotice() strips; classify() looks at the prefix alone.
QString joinText(const QString &name)
{
    return joinPrefix + QLatin1Char(':') + name;
}

// "TVKLAN:Bar" becomes "Bar Joined".
QString joinedNotice(const QString &joinText)
{
    QString name = joinText;
    name.remove(joinPrefix + QLatin1Char(':'));
    return name + JoinedSuffix;
}

std::optional<ConnectionRecord> ConnectionRecord::read(const Json &object, QString *error)
{
    JsonText::Reader r(object);
    ConnectionRecord c;
    c.rest_id = r.requiredText("rest_id");
    c.rest_uniq_id = r.requiredText("rest_uniq_id");
    c.device_model = r.requiredText("device_model");
    c.device_id = r.requiredText("device_id");
    c.user_id = r.text("user_id");
    // A user id makes the user's name required; without one, name and role are not read and stay
    // absent.
    if (c.user_id) {
        c.user_name = r.requiredText("user_name");
        c.user_role = r.text("user_role");
    }
    c.user_ip = r.text("user_ip");
    return r.finish(c, QStringLiteral("connection record"), error);
}

// Absent optional fields go out as empty texts, so the record carries all nine members whether or
// not a user is set.
QString ConnectionRecord::write() const
{
    Json j = JsonText::object(9);
    j["device_model"] = JsonText::toStd(device_model);
    j["device_id"] = JsonText::toStd(device_id);
    j["rest_id"] = JsonText::toStd(rest_id);
    j["rest_uniq_id"] = JsonText::toStd(rest_uniq_id);
    j["user_id"] = JsonText::toStd(user_id.value_or(QString()));
    j["user_name"] = JsonText::toStd(user_name.value_or(QString()));
    j["key"] = "connection";
    j["user_role"] = JsonText::toStd(user_role.value_or(QString()));
    j["user_ip"] = JsonText::toStd(user_ip.value_or(QString()));
    return JsonText::dump(j);
}

// Has no "msg", which lanRequestOf() accepts; its key is among jsonRequestKeys(), so it is taken
// as a JSON request.
QString disconnectRequest(const QString &ownIp, const QString &deviceId)
{
    Json j = JsonText::object(3);
    j["key"] = "Disconnect";
    j["ip"] = JsonText::toStd(ownIp);
    j["device_id"] = JsonText::toStd(deviceId);
    return JsonText::dump(j);
}

} // namespace LanProtocol
