#pragma once

#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;

// The offer engine: the free lines of buy-and-get offers and the lines of a Reelo item coupon,
// kept in the offer lines below the cart. One is made where needed with the screen context; it
// must outlive the tasks it starts.
class OfferHelper
{
public:
    // The offer lines and, at the same positions, the group ids of the offers applied to them.
    // Every change goes through appendOffer, replaceOffer or removeOfferAt so both stay parallel.
    static inline QList<DishOrderPojo> &offerItemList = AppConst::offerItemList;
    static inline QStringList offerIds;

    // Adds one free line of the dish for the working offer, `qty` per set.
    using AddAction = std::function<void(const QString &dishId, const Json &offer, int qty)>;
    // The free-dish choice, as the application opens it; tests script it. "added" after Save,
    // none when closed otherwise. While unset an offer that asks for a choice adds nothing.
    using ChoiceDialog
        = std::function<QCoro::Task<std::optional<QVariant>>(QWidget *context, const Json &offer, AddAction add)>;
    static void setChoiceDialog(ChoiceDialog dialog);
    static const ChoiceDialog &choiceDialog();

    explicit OfferHelper(QWidget *context = nullptr);

    static const QList<DishOrderPojo> &getOfferItemList() { return offerItemList; }

    // The buy-and-get offer the cart line at the position completes, applied.
    QCoro::Task<void> getOffer(int position);
    // One free line of the dish for the working offer of the starting line.
    void addOfferNew(
        const QString &freeDishId, const Json &offer, int perSet, const DishOrderPojo &startLine, bool isMulti = false);
    QCoro::Task<void> openItemDialogNew(Json offer, DishOrderPojo startLine);
    // The cheaper side of the application just made becomes the free one.
    void sortOffer();
    // After the quantity of the cart line at the position changed.
    QCoro::Task<void> updateQtyItem(int position);
    // Resizes the offer line at the position for its group's paid units, or drops it.
    void updateOfferNew(DishOrderPojo line, int paidQty, int position, int perSet);
    // Takes the cart line and its dish id out and settles its group.
    QCoro::Task<void> removeItem(int position);
    void refreshCart();

    // A Reelo item coupon: {"products": [{"_id", "quantity"}], "discount_type": "percentage" or
    // "fixed", "discount_value"}. Moves the coupon's units to the offer lines with their discount
    // after backing the cart up; the caller recomputes.
    void addReeloOfferItems(const QVariantMap &redemption);
    // Puts the cart back as it was before the coupon; the caller recomputes.
    void revertReeloItems();

    // Both lists, at one position.
    static void appendOffer(const DishOrderPojo &line, const QString &groupId);
    static void replaceOffer(int position, const DishOrderPojo &line, const QString &groupId);
    static void removeOfferAt(int position);

    // Lines of one group: the same group id and the same add time (two absent times match).
    static bool sameGroup(const DishOrderPojo &a, const DishOrderPojo &b);

private:
    static bool discountWithoutTax();

    QWidget *m_context = nullptr;
    QList<int> m_paidPositions; // cart positions counted by the application in progress
    QList<int> m_newOfferPositions; // offer positions it added
};
