/*
 * Sorts a reply by its shape: a list goes to `list` and leaves an empty map in the holder, while
 * other replies stay in the holder, where `success` picks the page.
 */
#include "online/OnlineListReply.h"

bool OnlineListReply::take(Json reply)
{
    running = false;
    if (reply.is_array()) {
        list = std::move(reply);
        holder = Json::object();
        return true;
    }
    holder = std::move(reply);
    return false;
}

OnlineListReply::Body OnlineListReply::body() const
{
    if (!holder)
        return Body::Busy;
    const QString code = JsonText::get(*holder, "success", QString());
    if (code == u"101")
        return Body::NoNetwork;
    if (code == u"102")
        return Body::Failed;
    // A map with another code, say 0, also ends here. take() left `list` alone for it, so the rows
    // fetched before are still there to show.
    return Body::List;
}

bool OnlineReplyText::accepted(const Json &reply)
{
    return reply.is_object() && JsonText::get(reply, "success", QString()) == u"1";
}

QString OnlineReplyText::message(const Json &reply)
{
    if (!reply.is_object() || !reply.contains("message") || reply["message"].is_null())
        return {};
    return JsonText::text(reply["message"]);
}

std::optional<QString> OnlineReplyText::price(const Json &row, const char *key)
{
    if (!row.is_object() || !row.contains(key) || row[key].is_null())
        return std::nullopt;
    return JsonText::text(row[key]);
}
