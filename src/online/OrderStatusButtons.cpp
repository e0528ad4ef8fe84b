/*
 * Lays out one button per entry, all with the same stretch, and passes the pressed entry's key to
 * the callback if there is one. Right-to-left order comes from the layout's direction alone.
 */
#include "online/OrderStatusButtons.h"

#include "ui/controls/VelkoFilledButton.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>

OrderStatusButtons::OrderStatusButtons(QList<OrderStatusButton> buttons, bool rtl, Press press, QWidget *parent)
    : QWidget(parent)
{
    // The direction is the helper's, taken when it was made; the row must not mirror it again.
    setLayoutDirection(Qt::LeftToRight);
    auto *row = new QHBoxLayout(this);
    row->setDirection(rtl ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const OrderStatusButton &b : buttons) {
        // Both gaps are summed and placed before the button in layout order, so in right-to-left
        // the space falls on its right.
        const int gap = b.gapLeft + b.gapRight;
        if (gap > 0)
            row->addSpacing(gap);
        const QColor fill
            = ColorHelper::color(b.fill == OrderStatusButton::Fill::Main ? ColorHelper::BASECLR : ColorHelper::ORANGE);
        // Copied because the closure outlives the loop's entry.
        const QString key = b.key;
        auto *button = new VelkoFilledButton(b.label, fill, [press, key] {
            if (press)
                press(key);
        }, 0, true, 44, nullptr, this);
        button->setObjectName(key);
        row->addWidget(button, 1);
        m_buttons.append(button);
    }
}
