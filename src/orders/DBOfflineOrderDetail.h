#pragma once

#include "catalog/DishOrderPojo.h"
#include "core/DbSchema.h"
#include "core/Json.h"
#include "orders/Order.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The lines of the table orders, one row per ordered line; no line is ever deleted. Holds no
// state: every operation runs as one transaction on the shared connection, a savepoint of the
// caller's transaction when one is open. Writes say whether they stood.
class DBOfflineOrderDetail
{
public:
    static constexpr const char *TABLE = DbSchema::OfflineOrderDetail.name;
    static constexpr const char *CREATE_OFFLINE_ORDERDATA = DbSchema::OfflineOrderDetail.create;

    // Item status of a line.
    static inline const QString STATUS_NEW = QStringLiteral("0");
    static inline const QString STATUS_PREPARING = QStringLiteral("1");
    static inline const QString STATUS_PREPARED = QStringLiteral("4");
    static inline const QString STATUS_SERVED = QStringLiteral("2");
    static inline const QString STATUS_CANCELLED = QStringLiteral("3");

    // Results of checkOrderItem that are not a line id.
    static constexpr qint64 ALREADY_STORED = -1; // the order holds that handheld line already
    static constexpr qint64 NO_OI_TIME = -2; // the line has no handheld time: nothing to know it again by
    static constexpr qint64 NOT_STORED = -3; // the line could not be written

    // Inserts the line for the order, status "0", add_time the moment of the insert. The new line
    // id, or -1 (with *error) when its prices are not numbers or the insert failed.
    static qint64 addOrderDetail(const DishOrderPojo &line, const QString &orderId, QString *error = nullptr);
    // A line sent by a handheld: inserted with its oi_time as add_time, unless the order already
    // holds a line of that dish with that add_time. The new line id or one of the results above.
    static qint64 checkOrderItem(const QString &orderId, const DishOrderPojo &line, QString *error = nullptr);
    // The lines of one handheld request, each as checkOrderItem takes it, in one read of the
    // order's stored lines: their results in line order, a line repeated within the request
    // ALREADY_STORED after its first. Ends at the first line that is refused (NO_OI_TIME,
    // NOT_STORED), that result last; nothing is kept then.
    static QList<qint64> checkOrderItems(
        const QString &orderId, const QList<DishOrderPojo> &lines, QString *error = nullptr);
    // Rewrites the quantity, prices, modifiers, taxes and discount of the stored line orderdetailid.
    [[nodiscard]] static bool updateOrderDetail(const DishOrderPojo &line, QString *error = nullptr);
    // taxdata of the line; disamount only when an amount is given.
    [[nodiscard]] static bool updateTax(
        const QString &taxJson, const QString &lineId, const std::optional<QString> &disAmount = std::nullopt);
    // disamount and offer of the stored line orderdetailid, as the line holds them (logged first).
    [[nodiscard]] static bool updateDiscountOffer(const DishOrderPojo &line);
    [[nodiscard]] static bool updateItemStatus(const QString &status, const QString &lineId);
    // Every line of a comma list of ids; ids of no line are passed over.
    [[nodiscard]] static bool updateOrderItemStatus(const QString &status, const QString &lineIds);
    [[nodiscard]] static bool cancelItem(const QString &lineId);
    // Every line of the order.
    [[nodiscard]] static bool cancelOrderItem(const QString &orderId);
    // Moves a line to another order, as splitting does.
    [[nodiscard]] static bool changeOrderId(const QString &lineId, const QString &orderId);
    // Of a comma list of line ids, those that belong to a running order at that table ("0" for
    // the orders without one), in list order; ids of no such line are left out.
    static QStringList runningLines(const QString &lineIds, const QString &tableId);
    // The id of the order holding the line; "" when there is no such line.
    static QString orderIdOf(const QString &lineId);
    // Moves every line of the listed orders, cancelled ones too, to another order, as merging does.
    [[nodiscard]] static bool moveLines(const QStringList &fromOrderIds, const QString &toOrderId);
    // Every line of every order that is not cancelled becomes served.
    [[nodiscard]] static bool serverAll();

    // Opens a table order in the cart: AppConst::dishorederlist and AppConst::selidlist get the
    // lines that are not cancelled and their dish ids, both in line order, with the dishes' options,
    // combo members and categories. False (both lists empty, *error set) when a stored line cannot
    // be read; an order without lines gives true and empty lists.
    static bool getOrderDetail(const QString &orderId, QString *error = nullptr);
    // Every line of the order (any status) whose dish is still in the catalog, with its category,
    // chosen options and combo members; for display and splitting. None when a line cannot be read.
    static std::optional<QList<DishOrderPojo>> orderDetail(const QString &orderId, QString *error = nullptr);
    // Every line of the order (cancelled ones too) as outgoing order lines, read on the caller's
    // transaction. None, with *error set, when a stored list of a line cannot be read.
    static std::optional<QList<Order>> getOrderDetailByOrderId1(const QString &orderId, QString *error = nullptr);
    // The lines that are not cancelled as the local order server sends them to handhelds, stored
    // texts as they stand (list columns as JSON text).
    static QList<Json> getOrderDetailArray(const QString &orderId);

    // {cnt, status} of the order's lines per status, in the order new, preparing, prepared, served;
    // statuses without lines left out.
    static QList<QVariantMap> statusCount(const QString &orderId);
    // Lines new, preparing or prepared.
    static int getPendingcount(const QString &orderId);
    // What a bill of the order is drawn from: each line not cancelled as "id:quantity:price", by id.
    // Two reads differ when a line came, went or changed between them.
    static QStringList billedLines(const QString &orderId);
    // Every line of the order, cancelled ones too; 0 with *ok false when the count failed.
    static int getCount(const QString &orderId, bool *ok = nullptr);
    // Ids of the lines of the same order, not cancelled, whose buy-one-get-one offer was given for
    // this line: a referODId list that names its orderdetailid or, without one, a paid item that is
    // its dish. Empty when the line is not stored.
    static QStringList checkBogoList(const DishOrderPojo &line);
};
