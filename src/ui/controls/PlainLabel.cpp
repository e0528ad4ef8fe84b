/*
 * Makes the label without a parent, for the caller to take over, and adds vertical centring to the
 * alignment asked for.
 */
#include "ui/controls/PlainLabel.h"

#include "ui/theme/ColorHelper.h"

#include <QLabel>

QLabel *PlainLabel::make(const QString &name, const QString &text, int size, bool bold, Qt::Alignment align)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setFont(ColorHelper::font(size, bold));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}
