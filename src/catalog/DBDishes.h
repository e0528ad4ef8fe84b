#pragma once

#include "catalog/DishPojo.h"
#include "core/DbSchema.h"
#include "core/Json.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

class DishDownload;
class QSqlDatabase;
struct DishOrderPojo;

// The dish catalog, in the order the service sent it.
class DBDishes
{
public:
    static constexpr const char *TABLE = DbSchema::Dishes.name;
    static constexpr const char *CREATE_DISHES = DbSchema::Dishes.create;

    // Replaces the whole catalog (dishes, variation options, modifier categories, combo and package
    // members) with a download, in one transaction: on any failure the old catalog stays and the
    // reason is in *error.
    static bool addDishes(const Json &dishes, QString *error = nullptr);
    // The same for a download read dish by dish as it arrived.
    static bool replaceAll(const DishDownload &download, QString *error = nullptr);

    // A download's rows written off the event loop, so that the one transaction of a sync only
    // copies them (SQLite's own work, no values bound one by one): stage() writes them on a worker
    // thread into a file of their own at `path`, made afresh; it gives why it failed, empty when
    // written. Then, with no transaction running, a Staging attaches that file to the shared
    // connection, and replaceStaged() takes its rows into the catalog as replaceAll would.
    static QFuture<QString> stage(std::shared_ptr<const DishDownload> download, const QString &path);
    class Staging
    {
    public:
        // Attaches the file when `attach`; removes it in any case when it goes.
        Staging(const QString &path, bool attach);
        // Detaches the file and removes it.
        ~Staging();
        Staging(const Staging &) = delete;
        Staging &operator=(const Staging &) = delete;
        bool attached() const { return m_attached; }

    private:
        QString m_path;
        bool m_attached = false;
    };
    static bool replaceStaged(QString *error = nullptr);
    static bool deleteAll();
    static bool updateStock(const QString &dishId, const QString &stock);
    static int getDishCount();

    // The outlet whose dishes carry no tax amount.
    static bool isTalveOutlet();

    // Look-ups. Every dish read obeys `allow_item_offer` (read once per call): with it off a dish carries
    // no offer or discount, with it on every offer but buy-one-get-one offers, which only
    // bogoOffersByItem finds. Each dish gets its category's current name.

    // Category "0" every dish, "-1" every dish in stored order, "-2" the best sellers, else the
    // dishes of that category; by name when `isItemAlpha` is on (not for "-1" or "-2"). With both
    // limitNo and page: page `page` (from 1) of `limitNo` dishes.
    static QList<DishPojo> getDishes(
        const QString &category, std::optional<int> limitNo = std::nullopt, std::optional<int> page = std::nullopt);
    // The dishes of a comma list of ids, in stored order.
    static QList<DishPojo> getItemList(const QString &commaIds);
    // Dishes whose name contains the text.
    static QList<DishPojo> filterItems1(const QString &text);
    // Dishes whose name, batch number, barcode or product number contains the text.
    static QList<DishPojo> filterItems(const QString &text);
    // The row ids of those dishes, ascending: a list of a large catalog's matches read a page at a
    // time (dishesOfRows) as it is shown.
    static QList<qint64> filterItemRows(const QString &text);
    // The dishes of some row ids, ascending; rows no longer stored are left out.
    static QList<DishPojo> dishesOfRows(const QList<qint64> &rows);
    // A scanned code; a barcode stored with a leading "0" is found without it.
    static std::optional<DishPojo> getItemByBarcode(const QString &code);
    static std::optional<DishPojo> getItemByProductNo(const QString &productNo);
    // One dish with its combo and package members, variation options and modifier categories.
    static std::optional<DishPojo> getDishData(const QString &dishId);
    // The dish with a membership-card offer kept; an empty dish when the id is not stored.
    static DishPojo getMembershipOffer(const QString &dishId);
    // The stored row, column name to value.
    static std::optional<QVariantMap> getItemById(const QString &dishId);
    // While one lives, getDishData and getItemById answer for its dishes as they would have, from
    // one read of each table for all of them, made on the first ask of each: a request of many
    // lines is checked line by line. For the reads of one transaction that writes no catalog row
    // meanwhile; the innermost one answers.
    class Batch
    {
    public:
        explicit Batch(const QStringList &dishIds);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        friend class DBDishes;
        const QHash<QString, DishPojo> &dishes();
        const QHash<QString, QVariantMap> &rows();

        QStringList m_ids;
        std::optional<QHash<QString, DishPojo>> m_dishes;
        std::optional<QHash<QString, QVariantMap>> m_rows;
        Batch *m_outer;
    };
    static QString getCuisineId(const QString &dishId);
    // The category ids of several dishes at once, by dish id; dishes not stored are absent.
    static QHash<QString, QString> getCuisineIds(const QStringList &dishIds);
    static QString getDisheName(const QString &dishId);
    // The buy-one-get-one offer of the line's dish that the new, unclaimed lines of the shared cart
    // qualify for: the offer object with "paid_item_id", "cart_paid_item_qty",
    // "cart_paid_item_pos" and "origin" set.
    static std::optional<Json> bogoOffersByItem(const DishOrderPojo &line);
    // One line the buy-one-get-one rule counts: its dish, its quantity (counted whole), and whether
    // it is new and claimed by no offer yet.
    struct BogoLine {
        OptText dishId;
        OptText qty;
        bool open = false;
    };
    // The rule of bogoOffersByItem over any lines (the cart's, or a handheld's request): the offer of
    // `dishId` that the open lines qualify for, when `present` (dish ids as numbers) holds `dishId`.
    static std::optional<Json> bogoOfferFor(
        const QString &dishId, const QList<BogoLine> &lines, const QList<int> &present);
    // The paid units one set of the offer needs; 0 (logged) when it gives none a set can be counted by.
    static int bogoSetSize(const Json &offer);
    // The free units a qualified offer gives in all, as the counter's offer lines come at most: its
    // sets ("cart_paid_item_qty" over the set size) times "free_item_qty" when the cashier chooses
    // the free dishes, times the number of free dishes when each comes one a set by itself.
    static int bogoFreeUnits(const Json &qualified);

    // The common reader of a row, with the offer rules above.
    static DishPojo dishInfo(const QVariantMap &row, bool allowItemOffer, bool applyMembership = false);
    // dishInfo with the dish's related rows.
    static DishPojo dishDescription(const QVariantMap &row, bool allowItemOffer);

private:
    // Inserts a download's rows on `db`, in the running transaction.
    static bool writeRows(QSqlDatabase db, const DishDownload &download, QString &why);
};
