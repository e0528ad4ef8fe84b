#pragma once

#include "catalog/DishPojo.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class PlaceOrderState;
class QWidget;

// What the order screen does with a scanned text: a cart code (product numbers with their
// quantities) when the outlet takes them, else a barcode or scale label.
class OrderScan
{
public:
    // A keyboard-wedge scan from the scan strip; ignored while the strip is not shown.
    static QCoro::Task<void> wedgeScan(PlaceOrderState &state, QString text, QWidget *context);
    // One camera scan; a cancelled scan changes nothing.
    static QCoro::Task<void> cameraScan(QWidget *context);
    static QCoro::Task<void> handle(QString text, QWidget *context);
    // Each piece "product number@quantity" punched in turn, each to its end; pieces that name no
    // dish or carry no usable quantity are skipped.
    static QCoro::Task<void> punchCartCode(QString text, QWidget *context);
    // The quantity a cart code may put on a line of the dish: a whole number from 1 to 9999 for
    // a dish sold by the piece, a positive decimal for a weighed one.
    static std::optional<QString> cartCodeQty(const DishPojo &dish, const QString &qty);
};
