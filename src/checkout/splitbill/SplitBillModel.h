#pragma once

#include "catalog/DiscountPojo.h"
#include "catalog/DishOrderPojo.h"
#include "orderentry/TaxInvoicePojo.h"
#include "orders/OfflineOrder.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// One part of a split bill as the payment dialog pays it.
struct SplitPart {
    int no = 0; // 1, 2, ... over the non-empty parts
    QString name; // "41-Tea(X2),43-Toast(X1)"
    QList<int> positions; // in the split screen's line list, in selection order
    QList<DishOrderPojo> items;
    OfflineOrder order; // grand_total, total_amt and tax; the dialog fills the rest
    // The part's own discount and service-charge columns.
    QString discountJson; // "" without a bill discount
    QString billDiscount;
    QString offerId;
    QString offerName;
    QString serviceCharge;
};

// The sums of one part: gross after item discounts, net, item discounts, taxes, bill discount
// and its percent, service charge.
struct SplitTotals {
    double gross = 0;
    double net = 0;
    double itemDiscount = 0;
    QList<TaxInvoicePojo> taxes;
    double billDiscount = 0;
    double percent = 0;
    double service = 0;
    bool offerGave = false; // the bill discount came from the offer

    double grand() const { return gross + service - billDiscount; }
};

// The lines of a running table order divided into parts, each paid as an order of its own. A line
// goes whole to one part; lines are known by their position in the list taken at start.
class SplitBillModel
{
public:
    enum class Added { Added, TooMany };

    // The cart's lines; one empty part, the first current.
    void setLines(QList<DishOrderPojo> lines);
    // The percents of the table order row: service charge against the order's grand total
    // before bill discount and service charge, and the order's discount percent.
    void setOrder(const OfflineOrder &row, const QString &grand);
    void setOffer(std::optional<DiscountPojo> offer) { m_offer = std::move(offer); }

    const QList<DishOrderPojo> &lines() const { return m_lines; }
    int partCount() const { return int(m_parts.size()); }
    int current() const { return m_current; }
    QList<int> positions(int part) const { return m_parts.value(part); }
    // The part holding the line, -1 for a free line.
    int owner(int position) const;
    // A line of a part already paid is no longer offered.
    bool isPaid(int position) const { return m_paid.contains(position); }
    int openLineCount() const { return int(m_lines.size() - m_paid.size()); }
    double orderPercent() const { return m_orderPercent; }
    double servicePercent() const { return m_servicePercent; }

    // A free line joins the current part, one of the current part leaves it; a line of another
    // part or a paid one changes nothing (false).
    bool toggle(int position);
    Added addSplit();
    // The current part goes, its lines free again; the first part becomes current.
    void removeSplit();
    // False for the current part or no part.
    bool selectPart(int part);

    // The current part's amount, as its order's grand total; none when an amount does not parse.
    std::optional<double> currentAmount(QString *error = nullptr) const;
    bool everyPartEmpty() const;
    // The non-empty parts, numbered; none when an amount does not parse.
    std::optional<QList<SplitPart>> records(QString *error = nullptr) const;
    // The parts paid in the dialog go, their lines with them.
    void dropPaid(const QList<int> &positions);

    std::optional<SplitTotals> totals(const QList<int> &positions, QString *error = nullptr) const;
    // The sums of the lines at the given percents and offer.
    static std::optional<SplitTotals> totalsOf(const QList<DishOrderPojo> &lines, double orderPercent,
        double servicePercent, const std::optional<DiscountPojo> &offer, QString *error = nullptr);
    // The part's order with the totals and its discount columns.
    static void fillPart(SplitPart &part, const SplitTotals &t, const std::optional<DiscountPojo> &offer);

private:
    QList<DishOrderPojo> m_lines;
    QList<QList<int>> m_parts {{}};
    QSet<int> m_paid;
    int m_current = 0;
    double m_orderPercent = 0;
    double m_servicePercent = 0;
    std::optional<DiscountPojo> m_offer;
};
