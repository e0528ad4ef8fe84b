#pragma once

#include "core/PrintFormat.h"

#include <QImage>
#include <QList>

class QWidget;

// The picture of an image-mode receipt: its rows stacked in a white box of the paper's width, and
// that box captured at one pixel per logical pixel.
namespace ReceiptPicture {

// 200 pixels for 58 mm paper, 550 for any other.
int widthFor(const QString &paperSize);

// A new box of `width` holding the rows in order, as tall as they need. Owned by `parent`.
QWidget *build(const QList<PrintFormat::Row> &rows, int width, QWidget *parent = nullptr);

// The box drawn on white, `width` by its height pixels.
QImage capture(QWidget *box);

} // namespace ReceiptPicture
