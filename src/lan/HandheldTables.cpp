/*
 * Maps a request's text to one DBTable query and wraps the rows as a reply under the request's
 * name.
 */
#include "lan/HandheldTables.h"

#include "lan/LanReplies.h"
#include "orders/DBTable.h"

#include <functional>

namespace {

QString handheldList(const QString &request, const QList<Json> &list)
{
    return LanProtocol::listReply(request, JsonText::array(list, std::identity {}));
}

} // namespace

std::optional<QString> HandheldTables::answer(const QString &request)
{
    if (request == QLatin1String("getInactiveTable"))
        return handheldList(request, DBTable::getInActiveArray());
    if (request == QLatin1String("getActiveTable"))
        return handheldList(request, DBTable::getActiveArray());
    if (request == QLatin1String("getAllTable"))
        return handheldList(request, DBTable::getAllTableArray());
    // The query is handed over as a function, so it runs only if customTableReply calls it.
    if (request == QLatin1String("getCustomTable"))
        return LanProtocol::customTableReply(
            [] { return JsonText::array(DBTable::getCustomArray(), std::identity {}); });
    // Matched by prefix because the id follows directly: "getMergeTbl12" queries for "12", while
    // the reply is named by the bare request, without the id.
    if (request.startsWith(LanProtocol::MergeTablesRequest))
        return handheldList(LanProtocol::MergeTablesRequest,
            DBTable::getTblMergeArray(request.mid(LanProtocol::MergeTablesRequest.size())));
    return std::nullopt;
}
