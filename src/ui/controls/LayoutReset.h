#pragma once

#include <QLayout>
#include <QWidget>

namespace LayoutReset {

// Empties a layout that is built again, nested layouts too: every widget leaves the screen at
// once, so no row of an older build stays on view or takes a tap.
inline void clear(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            clear(inner);
        }
        delete item;
    }
}

} // namespace LayoutReset
