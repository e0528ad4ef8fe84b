#pragma once

#include "online/OrderLineText.h"

#include <QList>

class QVBoxLayout;
class QWidget;

// How the read-only order line lists lay out a line: a row with the name and the unit price, a
// row with the modifiers and the line total (both size 18), then the saving and the comment.
namespace LineBlocks {

struct Style {
    bool boldFirstRow = false;
    int modifierSize = 14;
};

// Replaces the blocks in `column` (whose widget is `host`) with one block per text, in order.
void fill(QVBoxLayout *column, QWidget *host, const QList<OrderLineText> &lines, const Style &style);

} // namespace LineBlocks
