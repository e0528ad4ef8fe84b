/*
 * Answers a handheld's table request by matching its text, reading the matching list from the
 * database and wrapping it under a reply key; unknown text gives no value, which differs from an
 * empty list.
 */
#include "dinein/HandheldTables.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/DBTable.h"

#include <functional>

namespace {

Json listReply(const char *key, const QList<Json> &list)
{
    // The list is turned into text first, so "msg" holds a string that the receiver has to parse
    // again.
    return Json {{"key", key}, {"msg", JsonText::toStd(JsonText::dump(JsonText::array(list, std::identity {})))}};
}

} // namespace

std::optional<Json> HandheldTables::answer(const QString &request)
{
    static const QString mergePrefix = QStringLiteral("getMergeTbl");
    if (request == QLatin1String("getInactiveTable"))
        return listReply("getInactiveTableResult", DBTable::getInActiveArray());
    if (request == QLatin1String("getActiveTable"))
        return listReply("getActiveTableResult", DBTable::getActiveArray());
    if (request == QLatin1String("getAllTable"))
        return listReply("getAllTableResult", DBTable::getAllTableArray());
    if (request == QLatin1String("getCustomTable")) {
        if (!KeyConst::retriveVal(SettingKey::Sitting))
            return Json {{"key", "getCustomTableResult"}, {"message", JsonText::toStd(SITTING_OFF_MESSAGE)}};
        return listReply("getCustomTableResult", DBTable::getCustomArray());
    }
    // Whatever follows the prefix is the id: "getMergeTbl12" looks up "12".
    if (request.startsWith(mergePrefix))
        return listReply("getMergeTblResult", DBTable::getTblMergeArray(request.mid(mergePrefix.size())));
    return std::nullopt;
}
