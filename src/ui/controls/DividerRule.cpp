/*
 * Makes a frame without a parent, so the caller must place or own it; its colour is read from the
 * theme once, at the call.
 */
#include "ui/controls/DividerRule.h"

#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>

QFrame *DividerRule::make()
{
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().divider.name()));
    return rule;
}
