#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QObject;
struct DishOrderPojo;

// How order entry opens the cart-line editor without seeing its widgets: the order screen sets
// the opener while it lives. Without one nothing opens and nothing changes.
class LineEditorOpener
{
public:
    // "updated", "removed", or none (closed without either).
    using Open = std::function<QCoro::Task<std::optional<QString>>(const DishOrderPojo &line, int index, bool isOffer)>;

    // Replaces any earlier opener; it ends with `owner`.
    static void set(QObject *owner, Open open);
    // The editor on the line at `index` of the cart, or for an offer row of the offer lines (at
    // or past their end: the coupon line).
    static QCoro::Task<std::optional<QString>> open(const DishOrderPojo &line, int index, bool isOffer);
};
