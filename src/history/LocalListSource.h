#pragma once

#include "history/LocalListModel.h"

#include <QList>
#include <functional>
#include <optional>

// Where a list of orders kept on the terminal reads its header count and its pages (from 1,
// newest first), each row decoded once as its page is read. A count of -1 and a page of none: the
// orders could not be read.
struct LocalListSource {
    std::function<int()> pending;
    std::function<std::optional<QList<LocalListRow>>(int page)> page;

    // The counter orders of the outbox: the header counts every row not yet on the service.
    // `allow_dt` and `type` are read when the source is made.
    static LocalListSource counterOrders();
    // The finished and cancelled table orders: the header counts those waiting to be sent.
    static LocalListSource tableOrders();
};

class LocalOrderPojo;
struct OfflineOrder;

namespace LocalListRows {
// `showToken` is allow_dt; `withKind` when the business type is "1" or "3".
LocalListRow counterRow(const LocalOrderPojo &row, bool showToken, bool withKind);
LocalListRow tableRow(const OfflineOrder &row);
} // namespace LocalListRows
