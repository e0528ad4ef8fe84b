#pragma once

#include "catalog/DishOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class PlaceOrderState;
class QWidget;

// Coupon codes of the outlets that take them: the back office names one dish at an offer price,
// which becomes the order screen's coupon line, kept apart from the cart lines.
namespace CouponCode {

// The field's check: "empty_value" for an empty code.
std::optional<QString> checkCode(const QString &code);

// Asks the back office about the code and makes the coupon line of the screen. A refused code,
// one without an offer or one naming a dish this terminal does not have changes nothing and
// says why (the service's reason for a refusal, when it gives one).
// `dropFocus` runs once the code was accepted.
QCoro::Task<void> apply(PlaceOrderState *state, QString code, QWidget *context, std::function<void()> dropFocus = {});

// The coupon line goes; the totals are counted again without it.
void remove(PlaceOrderState &state);

// The coupon's name, from the offer the line carries.
QString name(const DishOrderPojo &line);

} // namespace CouponCode
