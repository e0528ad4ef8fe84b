/*
 * Turns order line texts into stacked blocks of labels. fill() empties the column and builds it
 * anew through lineBlock(), which gets each label from blockLabel() so that alignment, font and
 * colour are set in one place.
 */
#include "online/LineBlocks.h"

#include "ui/theme/ColorHelper.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Names and modifiers start where the reading starts, prices end where it ends, whatever the
// writing of the text itself (a Latin dish name in an Arabic layout).
Qt::Alignment blockSide(bool start)
{
    const bool rtl = QGuiApplication::isRightToLeft();
    // Qt would mirror left and right by itself in a right-to-left layout; AlignAbsolute stops
    // that, as the side is worked out here. With rtl true, start gives right and end gives left.
    return Qt::AlignAbsolute | Qt::AlignVCenter | (start != rtl ? Qt::AlignLeft : Qt::AlignRight);
}

QLabel *blockLabel(const QString &name, const QString &text, const QColor &color, int size, bool bold, QWidget *parent,
    bool start = true)
{
    auto *l = new QLabel(text, parent);
    // Keeps a name or comment containing "<" from being read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(name);
    l->setAlignment(blockSide(start));
    l->setFont(ColorHelper::font(size, bold));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color.name(QColor::HexArgb)));
    return l;
}

QWidget *lineBlock(const OrderLineText &t, const LineBlocks::Style &style, QWidget *parent)
{
    const QColor red = ColorHelper::color(ColorHelper::REDCLR);
    const QColor color = t.cancelled ? red : ColorHelper::theme().text;
    auto *block = new QWidget(parent);
    auto *l = new QVBoxLayout(block);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto *first = new QHBoxLayout;
    // The stretch of 1 hands spare width to the name, leaving the price at the end of the row.
    first->addWidget(blockLabel(QStringLiteral("lineName"), t.name, color, 18, style.boldFirstRow, block), 1);
    first->addWidget(
        blockLabel(QStringLiteral("lineUnitPrice"), t.unitPrice, color, 18, style.boldFirstRow, block, false));
    l->addLayout(first);
    auto *second = new QHBoxLayout;
    second->addWidget(
        blockLabel(QStringLiteral("lineModifiers"), t.modifiers, color, style.modifierSize, false, block), 1);
    second->addWidget(blockLabel(QStringLiteral("lineTotal"), t.total, color, 18, false, block, false));
    l->addLayout(second);
    // The saving and the comment get a label only when there is text, so an empty one leaves no
    // gap.
    if (!t.saving.isEmpty()) {
        QLabel *saving = blockLabel(QStringLiteral("lineSaving"), t.saving, red, 14, false, block, false);
        l->addWidget(saving);
    }
    if (!t.comment.isEmpty())
        l->addWidget(blockLabel(QStringLiteral("lineComment"), t.comment, color, 14, false, block));
    return block;
}

} // namespace

namespace LineBlocks {

void fill(QVBoxLayout *column, QWidget *host, const QList<OrderLineText> &lines, const Style &style)
{
    // Deleting a layout item does not delete its widget, so each widget is handled apart. It is
    // hidden at once because deleteLater() waits for the event loop, and the old block would show
    // among the new ones until then. The stretch from an earlier fill has no widget and just goes.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (const OrderLineText &t : lines)
        column->addWidget(lineBlock(t, style, host));
    // The blocks keep their own heights when the host gives more room.
    column->addStretch(1);
}

} // namespace LineBlocks
