#pragma once

#include "catalog/DishOrderPojo.h"
#include "catalog/DishPojo.h"
#include "orderentry/TaxInvoicePojo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// What the cart's totals come to; the order screen's state keeps the last ones.
struct CartFigures {
    double subTotal = 0;
    double grandTotal = 0;
    int totalQty = 0;
    int totalItems = 0;
    QString itemDisc = QStringLiteral("0");
    bool setItemOffer = false;
    bool isPackExist = false;
    QString offerId;
    QString offerName;
    QList<TaxInvoicePojo> taxList;
};

// The cart's totals and tax summary, worked out from its rows in one pass. Nothing is rounded:
// only the item-discount total and the card discounts are money texts.
class CartTotals : public CartFigures
{
public:
    struct Options {
        // A membership-card customer checks out: the card offers are put on the rows and count.
        bool cardRun = false;
        // Table orders are held on the service: their sent lines carry tax amounts, not rates.
        bool dineinOnline = false;
        // Discounts are worked on prices without tax: a free unit's discount is its price without tax.
        bool discountWithoutTax = false;
        // The dish of an id with its card offer; asked only in a card run.
        std::function<DishPojo(const QString &dishId)> membershipDish;
    };

    // The rows are the cart lines, the offer lines and the coupon line, in that order. Each row's
    // taxes get their share as tax_value; a card run also writes the card offer and discount.
    static CartTotals compute(const QList<DishOrderPojo *> &rows, const Options &options);

    // A number text as the totals read it: absent, empty, "." or not a number count as 0.
    static double numberOf(const OptText &text);

    // Appends an offer to the comma lists of ids and names, once.
    static void mergeOffer(QString &ids, QString &names, const QString &id, const QString &name);

private:
    struct OfferText;
    struct RowOffer;
    using OfferTexts = QHash<QString, OfferText>;
    static void applyCardOffer(DishOrderPojo &row, int qty, const Options &options);
    static OfferText parseOffer(const QString &text);
    static RowOffer readOffer(const DishOrderPojo &row, const Options &options, OfferTexts &seen);
    void addTaxes(
        DishOrderPojo &row, double rowTax, double rateSum, bool newRow, bool dineinOnline, QList<double> &taxSums);
    void listOffer(const QString &id, const QString &name);
    void takeDiscount(double discount);
};
