#pragma once

#include <QString>

class QWidget;

// Label and value rows of order totals.
namespace velkoOrder {

// The label takes the remaining width, the value its natural width; both size 18.
QWidget *calRow(const QString &label, const QString &value);
// As calRow, with a smaller note under the label.
QWidget *calPointRow(const QString &label, const QString &value, const QString &note);

} // namespace velkoOrder
