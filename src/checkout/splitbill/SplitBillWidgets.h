#pragma once

#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QLayout>
#include <QWidget>

// Pieces the split screen and its payment dialog share.
namespace SplitBillWidgets {

inline QLabel *text(const QString &text, int size, Qt::Alignment align = Qt::AlignLeading)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(ColorHelper::font(size));
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// Empties a layout that is built again.
inline void clear(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Out of the tree at once: a row asked for by name is always the one shown.
        if (QWidget *w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace SplitBillWidgets
