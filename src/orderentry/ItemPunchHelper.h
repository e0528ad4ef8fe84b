#pragma once

#include "catalog/DiscountPojo.h"
#include "catalog/DishOrderPojo.h"
#include "catalog/DishPojo.h"
#include "core/OutletHelper.h"
#include "core/PrintFormat.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;

// Turns a chosen dish into a cart line, and changes the quantity of a line already there. One
// lives per menu or search screen, or per scan; it must outlive the tasks it starts.
class ItemPunchHelper
{
public:
    // The line dialogs, as the application opens them; tests script them. A dialog that is not
    // set cannot be opened on this terminal: the dish is refused with a message.
    struct Dialogs {
        // "added" when it placed the line itself, a map {"qty", "changePrice", "note"}, or none.
        std::function<QCoro::Task<std::optional<QVariant>>(QWidget *context, const DishPojo &dish, bool couponMode)>
            dishDetail;
        // {"qty", "changePrice", "changeName"} when confirmed, or none.
        std::function<QCoro::Task<std::optional<QVariantMap>>(
            QWidget *context, const DishPojo &dish, bool showQty, bool fromEdit)>
            customQtyPrice;
        // "added" once it placed the weighed line itself, or none.
        std::function<QCoro::Task<std::optional<QVariant>>(
            QWidget *context, const DishPojo &dish, OptText prefillWeight, OptText prefillCount)>
            weightDialog;
        // "updated" or "removed" once it put its result into the cart itself, or none.
        std::function<QCoro::Task<std::optional<QVariant>>(
            QWidget *context, const DishOrderPojo &line, int position, bool isOffer)>
            updateDish;
        // "added" once the day's opening balance was recorded.
        std::function<QCoro::Task<std::optional<QVariant>>(QWidget *context)> openingBalance;
        // A message with an ok button.
        std::function<QCoro::Task<void>(QWidget *context, const QString &title, const QString &message)> message;
        // A yes/no question: true for yes, false for no, none when dismissed.
        std::function<QCoro::Task<std::optional<bool>>(QWidget *context, const QString &title, const QString &message)>
            question;
    };
    static void setDialogs(Dialogs dialogs);
    static const Dialogs &dialogs();

    struct PunchOptions {
        // The punch came from the dish search shown as a screen of its own.
        bool isSearch = false;
        // A quantity (or weight, for a weighed dish) given with the dish by a cart code.
        OptText prefillVal {};
        // Clears the search text of the dish search inside the order screen.
        std::function<void()> searchCtrl {};
    };

    ItemPunchHelper();

    // Completes once the line is in the cart or the punch stopped.
    QCoro::Task<void> dishClick(DishPojo dish, QWidget *context, PunchOptions options);
    QCoro::Task<void> dishClick(DishPojo dish, QWidget *context)
    {
        return dishClick(std::move(dish), context, PunchOptions {});
    }
    QCoro::Task<void> checkSoldType();
    QCoro::Task<void> setDish(const QString &qty, OptText changeName = std::nullopt, OptText changePrice = std::nullopt,
        const QString &note = QString());
    // Takes the taxes off the line while the order screen's remove-taxes switch is on.
    void modifyItem(int index);
    // Totals again and the offer engine's cue: "add", "remove", "update"; "added" and "" only
    // recompute ("" with position -1 also redraws the cart).
    void refreshCart(int position, const QString &kind);

    QCoro::Task<void> incQty(const DishOrderPojo &line, int position, QWidget *context);
    // At quantity 1 the line goes.
    QCoro::Task<void> decQty(const DishOrderPojo &line, int position, QWidget *context);
    QCoro::Task<void> updateQty(QWidget *context, DishOrderPojo line, int position, int newQty);
    // Opens the line editor on a cart line, or on an extra row (offer line or coupon line).
    QCoro::Task<void> updateCartItem(DishOrderPojo line, int position, QWidget *context, bool isOffer = false);
    // The free line of a complimentary or free-item offer, appended to the cart; none when its
    // dish is not in the catalog. `chosenDishId` is the dish picked for a free-item offer.
    QCoro::Task<std::optional<DishOrderPojo>> addComplementary(
        const DiscountPojo &offer, QWidget *context, const OptText &chosenDishId = std::nullopt);

    // The coupon line for a coupon dish (its discount_amount and offers already set from the
    // coupon): one unit at the dish's price, the coupon's amount off. Nothing goes into the cart.
    QCoro::Task<DishOrderPojo> addCouponOffer(DishPojo dish, QWidget *context);

    // A scanned barcode or scale label.
    QCoro::Task<void> capturbarcode(QString text, QWidget *context);

    // What a scale label holds: five characters of product number and the weight text; none
    // when the text is too short for both.
    struct ScaleLabel {
        QString productNo;
        QString weight;
    };
    static std::optional<ScaleLabel> readScaleLabel(const QString &text);

    const DishPojo &dish() const { return m_dish; }
    bool qtyDialog() const { return m_qtyDialog; }

private:
    void closeSearch();
    // The refusals of a dish whose tracked stock is used up; true when it may still be added.
    QCoro::Task<bool> stockAllows();
    QCoro::Task<bool> balanceAllows();
    // The dish detail dialog for a dish it hands back as typed values; the line is built here.
    QCoro::Task<void> detailToLine();
    static bool discountWithoutTax();
    static void unavailable();

    OutletHelper m_outletHelper;
    DishPojo m_dish;
    QWidget *m_context = nullptr;
    bool m_qtyDialog = false;
    bool m_isSearch = false;
    OptText m_prefillVal;
    std::function<void()> m_searchCtrl;
};
