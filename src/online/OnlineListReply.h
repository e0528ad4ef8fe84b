#pragma once

#include "core/Json.h"

#include <Qt>
#include <optional>

// One list fetched from the service for the online screens: the reply holder is empty while the
// fetch runs, the reply itself when it is a map (the layer's 101 or 102, or a refusal), an empty
// map when the reply is a list, which then replaces the list as a whole.
struct OnlineListReply {
    // In the order of the pages of ReplyPages, then the list.
    enum class Body { Busy, NoNetwork, Failed, List };

    std::optional<Json> holder;
    Json list = Json::array();
    bool running = false;

    void start()
    {
        holder.reset();
        running = true;
    }
    // True when the reply was a list, so the rows are new.
    bool take(Json reply);
    Body body() const;
    bool filled() const { return holder.has_value(); }
};

// The data roles of the online rows, one set for both models, so one row delegate reads either.
namespace OnlineRows {
enum Role {
    On = Qt::UserRole + 1, // an item or variation offered online
    Price, // the text of its online price, or nothing when missing or null
    Id, // the text of its id
    Search, // lower-cased names the search looks in
    IsItem, // a tree row that is an item, not a category
    Group, // a variation's group name
};
} // namespace OnlineRows

namespace OnlineReplyText {
// `success` is 1: the service took the change.
bool accepted(const Json &reply);
// The reply's `message`, empty when it has none.
QString message(const Json &reply);
// The text of a row's price as received, or nothing when the key is missing or null.
std::optional<QString> price(const Json &row, const char *key);
} // namespace OnlineReplyText
