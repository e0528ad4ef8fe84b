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

} // namespace SplitBillWidgets
