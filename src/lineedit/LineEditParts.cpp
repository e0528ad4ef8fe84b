#include "lineedit/LineEditParts.h"

#include "ui/theme/ColorHelper.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStyle>

namespace LineEditParts {

QLabel *label(const QString &text, int size, bool bold)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ColorHelper::font(size, bold));
    l->setWordWrap(true);
    l->setAlignment(QStyle::visualAlignment(QGuiApplication::layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter));
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::theme().text.name()));
    return l;
}

} // namespace LineEditParts
