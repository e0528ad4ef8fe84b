/*
 * Builds the labels, buttons and columns that the alert dialogs share, and limits how wide their
 * cards get. The two fitWidth overloads work in a chain: the one taking a context finds the size
 * of its window, or of the primary screen when the context is null, and the one taking a size
 * works out the limits. The labels and buttons are made without a parent, so the caller owns them
 * until a layout on a widget takes them.
 */
#include "ui/alerts/AlertParts.h"

#include "ui/controls/velkoAppBar.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace AlertParts {

QLabel *title(const QString &text)
{
    auto *l = new QLabel(text);
    // QLabel would otherwise guess the format and could render markup found in a caller's text.
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QStringLiteral("velkoAlertTitle"));
    QFont f = ColorHelper::font(20);
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().text.name()));
    return l;
}

QLabel *message(const QString &text)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QStringLiteral("velkoAlertMessage"));
    l->setFont(ColorHelper::font(18));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().text.name()));
    return l;
}

QPushButton *textButton(const QString &text, const QColor &color)
{
    auto *b = new QPushButton(text);
    b->setFont(ColorHelper::font(16, true));
    b->setCursor(Qt::PointingHandCursor);
    // HexArgb keeps the splash colour's alpha, which a plain name() would drop.
    b->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;min-height:48px;"
                                    "min-width:72px;padding:0 12px;}QPushButton:pressed{background:%2;}")
                         .arg(color.name(), ColorHelper::theme().splash.name(QColor::HexArgb)));
    return b;
}

void fitWidth(QWidget *part, QWidget *context, double leastFactorOfScreen)
{
    QSizeF screen;
    if (context)
        screen = context->window()->size();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        screen = s->availableSize();
    fitWidth(part, screen, leastFactorOfScreen);
}

QVBoxLayout *titledColumn(QWidget *card, const QString &title, QWidget *context, double leastFactorOfScreen, int bottom)
{
    fitWidth(card, context, leastFactorOfScreen);
    auto *l = new QVBoxLayout(card);
    l->setContentsMargins(0, 0, 0, bottom);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP1(title, context));
    return l;
}

QVBoxLayout *barColumn(QWidget *card, const QString &title, QWidget *context)
{
    // Unlike titledColumn, this leaves the card's width alone; a caller that wants limits sets
    // them itself.
    auto *l = new QVBoxLayout(card);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(title, context));
    return l;
}

void fitBoxWidth(QWidget *part, QWidget *context)
{
    QSizeF screen;
    if (context)
        screen = context->window()->size();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        screen = s->availableSize();
    // This has to come first, because it sets both limits and the next line then raises the
    // minimum. With a least box width of 300 the minimum goes from 180 to 300; in the other order
    // it would fall back to 180.
    fitWidth(part, screen);
    part->setMinimumWidth(int(qMin(DimenHelper::contextBoxWidth(screen, QStringLiteral("min")), screen.width() - 32)));
}

void fitWidth(QWidget *part, const QSizeF &screen, double leastFactorOfScreen)
{
    // For a screen 1000 wide, a least box width of 280 and a factor of 0.4, this is the larger of
    // 168 and 400, so 400. With the default factor of 0 it is 168.
    const double least
        = qMax(DimenHelper::contextBoxWidth(screen, QStringLiteral("min")) * 0.6, screen.width() * leastFactorOfScreen);
    // Both limits stay at least 32 pixels under the screen's width: at 360 wide, neither passes
    // 328.
    part->setMinimumWidth(int(qMin(least, screen.width() - 32)));
    part->setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(screen, QStringLiteral("max")), screen.width() - 32)));
}

} // namespace AlertParts
