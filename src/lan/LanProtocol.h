#pragma once

#include "core/Json.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <optional>

// What travels between the local order server and its devices (handhelds, self-ordering devices,
// kitchen displays): the message kinds, how the server tells them apart, the join texts and the
// connection record. The requests are read in LanRequests.h, the replies written in LanReplies.h.
// Messages are texts; the wire carries them as UTF-8 with no framing (MessageSplitter cuts them
// out again). Readers return std::optional and never throw.
namespace LanProtocol {

// Opens every join text, on the server and on every client; handheld makers are given it.
inline constexpr QLatin1StringView joinPrefix {"TVKLAN"};
// Texts shorter than the prefix are dropped unanswered and not echoed.
inline constexpr qsizetype MinimumLength = 6;
inline constexpr QLatin1StringView JoinedSuffix {" Joined"};

// Plain pushes of the server.
inline constexpr QLatin1StringView Exit {"exit"};
inline constexpr QLatin1StringView KitchenAlert {"k_add_item_alert"};

// The kitchen-display store's source of table orders: their later sends merge into the stored copy.
inline const QString TableOrderSource = QStringLiteral("dizurezi");

// The plain requests, and the one that carries a table id after its name.
inline constexpr QLatin1StringView MergeTablesRequest {"getMergeTbl"};
const QStringList &plainRequests(); // every plain request name but getMergeTbl
// The "key" of every JSON request the server answers or acts on.
const QStringList &jsonRequestKeys();

enum class Kind { Dropped, Join, ConnectionRecord, PlainRequest, JsonRequest };

struct Classified {
    Kind kind = Kind::Dropped;
    // PlainRequest: the request name ("getMergeTbl" for the mergeable tables); JsonRequest: its "key".
    QString name;
    // "getMergeTbl": the text after the name, "" when there is none.
    QString tableId;
    // ConnectionRecord and JsonRequest: the decoded object.
    Json object;
};

// How the server takes one received message, first rule that applies: shorter than the prefix,
// dropped; opening with the prefix, a join; holding "connection", decoded: an object keyed
// "connection" is a connection record, another object goes on to the requests, anything else is
// dropped; an exact plain request name (or "getMergeTbl" and a table id) is a plain request; a
// text holding "key" that decodes to an object with a known text "key" (and a "msg" that is a
// text when present) is a JSON request; everything else is dropped.
Classified classify(const QString &text);

// The client's join text.
QString joinText(const QString &name);
// The server's notice for a join text: every prefix + ":" removed, " Joined" appended.
QString joinedNotice(const QString &joinText);

// The record a device sends once it sees its own joined notice.
struct ConnectionRecord {
    QString rest_id;
    QString rest_uniq_id;
    QString device_model;
    QString device_id;
    OptText user_id; // absent for a self-ordering device
    OptText user_name; // with user_id only
    OptText user_role; // with user_id only
    OptText user_ip;

    bool staff() const { return user_id.has_value(); }

    // None (with the reason) when a required field is absent or a field is not a text.
    static std::optional<ConnectionRecord> read(const Json &object, QString *error = nullptr);
    // The kitchen display's record, members in the order it sends them.
    QString write() const;
};

// The kitchen display's leave message.
QString disconnectRequest(const QString &ownIp, const QString &deviceId);

} // namespace LanProtocol
