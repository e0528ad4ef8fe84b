#pragma once

#include "core/DbSchema.h"
#include "core/Json.h"
#include "orders/OrderDetailPojo.h"

#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <optional>

// Lines of the kitchen-display orders, one row per order line; a line's order_id is its order's
// row id as text. Holds no state: every operation runs as one transaction on the shared
// connection, a savepoint of the caller's transaction when one is open. Writes say whether they
// stood; an id that names no line is no failure.
class DBMultiKitchenOrderDetail
{
public:
    static constexpr const char *TABLE = DbSchema::MultiKitchenOrderDetail.name;
    static constexpr const char *CREATE_OFFLINE_ORDERDATA = DbSchema::MultiKitchenOrderDetail.create;

    // Item status of a line.
    static inline const QString STATUS_NEW = QStringLiteral("0");
    static inline const QString STATUS_PREPARING = QStringLiteral("1");
    static inline const QString STATUS_PREPARED = QStringLiteral("4");
    static inline const QString STATUS_SERVED = QStringLiteral("2");
    static inline const QString STATUS_CANCELLED = QStringLiteral("3");

    // Inserts the line for the order's row, status "0"; the new line id, or -1 when it failed.
    // The time a row is stored as, by the platform clock in the database's own UTC form; the
    // lists of the day compare with it.
    static QString storedAt(const QDateTime &at);
    static qint64 addOrderDetail(const OrderDetailPojo &line, const QString &orderRowId);
    // Every line of the line's detail id takes its quantity and modifier names and goes back to "0".
    [[nodiscard]] static bool updateOrderDetail(const OrderDetailPojo &line);
    // Every line whose detail id is in the comma list.
    [[nodiscard]] static bool deleteById(const QString &detailIds);
    [[nodiscard]] static bool serverItem(const QString &lineId);
    [[nodiscard]] static bool updateItemStatus(const QString &lineId, const QString &status);
    // Every line of that detail id.
    [[nodiscard]] static bool updateDetailStatus(const QString &detailId, const QString &status);
    // The order's lines that are not served (cancelled ones count); -1 when the count failed.
    static int notServerItemCnt(const QString &orderRowId);
    // The order's lines of exactly that status, in line order; none when the read failed.
    static std::optional<QList<Json>> getDetails(const QString &orderRowId, const QString &status);
    // The order's new and preparing lines, in line order; none when the read failed.
    static std::optional<QList<Json>> getAllPending(const QString &orderRowId);

    // The line columns in table order, each prefixed with `alias` and a dot when given, for the
    // selects that list lines.
    static QString lineColumns(const QString &alias = QString());
    // The line read from the select's columns `first` on (lineColumns order): id a number, the
    // other columns texts or null.
    static Json lineRow(const QSqlQuery &q, int first);
};
