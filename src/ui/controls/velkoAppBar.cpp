/*
 * Assembles title bars from a title or custom widget, action buttons and one closing or back
 * control. Most bars come from one shared builder that differs only in which control it gets and
 * on which side; the light bar with the centred title is put together separately. The route
 * variants look up the scope's navigator at the moment of the tap and pop it. Widgets handed in
 * become children of the bar through its layout.
 */
#include "ui/controls/velkoAppBar.h"

#include "core/AppLocalizations.h"
#include "ui/controls/velkoBtn.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace {

// The text is shown as plain text, so markup in a title appears literally.
QLabel *titleLabel(const QString &title, const QColor &color)
{
    auto *l = new QLabel(title);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QStringLiteral("velkoAppBarTitle"));
    QFont f = ColorHelper::font(18);
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    l->setWordWrap(true);
    // A label aligns by the direction of its text: a Latin title in an Arabic bar would sit
    // at the left, beside the close box. It starts where the bar starts.
    l->setAlignment(QStyle::visualAlignment(QGuiApplication::layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter));
    // Room for two lines and a little slack: a line spacing of 24 gives 52. A longer title is cut
    // off rather than making the bar grow.
    l->setMaximumHeight(QFontMetrics(f).lineSpacing() * 2 + 4);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color.name()));
    return l;
}

// `close` is whichever control ends the page, the back arrow included, and must not be null.
// `closeLeads` puts it before the title instead of after the actions. When `custom` is given,
// `title` is not shown.
QWidget *mainBar(
    const QString &title, QWidget *custom, const QList<QWidget *> &actions, QWidget *close, bool closeLeads = false)
{
    auto *bar = new QWidget;
    // The style sheet below selects by this name, so the bar's colour does not spread to the
    // widgets inside; renaming it means changing the selectors too.
    bar->setObjectName(QStringLiteral("velkoAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The style's hover panel is light: under the pointer the white icons would vanish into it.
    bar->setStyleSheet(QStringLiteral("#velkoAppBar{background:%1;}"
                                      "#velkoAppBar QToolButton{background:transparent;border:none;}"
                                      "#velkoAppBar QToolButton:hover{background:rgba(255,255,255,40);"
                                      "border-radius:24px;}")
                           .arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    bar->setMinimumHeight(56);
    auto *l = new QHBoxLayout(bar);
    // The wide margin goes before the title; layouts do not mirror margins.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    // The side with a button gets 4 and the other 16. With a leading close box that is 4 left and
    // 16 right, swapped when the app reads right to left.
    const int start = closeLeads ? 4 : 16;
    const int end = closeLeads ? 16 : 4;
    l->setContentsMargins(rtl ? end : start, 4, rtl ? start : end, 4);
    l->setSpacing(8);
    if (closeLeads)
        l->addWidget(close);
    // The stretch gives the title all spare width, which pushes what follows to the far edge.
    l->addWidget(custom ? custom : titleLabel(title, Qt::white), 1);
    for (QWidget *a : actions)
        l->addWidget(a);
    if (!closeLeads)
        l->addWidget(close);
    return bar;
}

} // namespace

namespace velkoAppBar {

// An empty onClick is passed on as it is, and the close box then closes the dialog it sits in.
QWidget *velkoAP(const QString &title, QWidget *context, QWidget *customAppBar, std::function<void()> onClick)
{
    return mainBar(title, customAppBar, {}, velkoBtn::velkoCloseBtn1(context, std::move(onClick)));
}

QWidget *closingBar(
    const QString &title, QWidget *context, std::function<void()> onClick, const QList<QWidget *> &actions)
{
    const bool closeLeads = true;
    return mainBar(title, nullptr, actions, velkoBtn::velkoCloseBtn1(context, std::move(onClick)), closeLeads);
}

QWidget *backBar(const QString &title, QWidget *context, std::function<void()> onBack, const QList<QWidget *> &actions)
{
    // The arrow starts as a child of `context` and moves to the bar when the layout takes it.
    QToolButton *back = backButton(context, Qt::white, std::move(onBack));
    back->setObjectName(QStringLiteral("velkoBack"));
    const bool backLeads = true;
    return mainBar(title, nullptr, actions, back, backLeads);
}

QWidget *routeBackBar(const QString &title, QWidget *context, AppScope &scope, const QList<QWidget *> &actions)
{
    return backBar(
        title, context,
        [&scope] {
            // Asked for at each tap, not when the bar is built; without a navigator the tap does
            // nothing.
            if (Navigator *nav = scope.navigator())
                nav->pop();
        },
        actions);
}

QWidget *routeClosingBar(const QString &title, QWidget *context, AppScope &scope, const QList<QWidget *> &actions)
{
    return closingBar(
        title, context,
        [&scope] {
            if (Navigator *nav = scope.navigator())
                nav->pop();
        },
        actions);
}

// The title is centred and balanced against the close box, while a custom widget simply takes the
// free width.
QWidget *velkoAP1(const QString &title, QWidget *context, QWidget *customAppBar)
{
    const VelkoTheme &theme = ColorHelper::theme();
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("velkoAppBar1"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#velkoAppBar1{background:%1;border-bottom:2px solid %2;}")
                           .arg(theme.primary.name(), ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    bar->setMinimumHeight(56);
    auto *l = new QHBoxLayout(bar);
    l->setContentsMargins(16, 20, 4, 2);
    if (customAppBar) {
        l->addWidget(customAppBar, 1);
    } else {
        QLabel *t = titleLabel(title, theme.text);
        // Replaces the leading alignment that titleLabel sets.
        t->setAlignment(Qt::AlignCenter);
        // Balance the close box so the title sits in the middle.
        l->addSpacing(48);
        l->addWidget(t, 1);
    }
    // This box carries 20 units of space below its 48, so with the margins the bar prefers a
    // height of at least 20 + 68 + 2 = 90. Aligned to the top, it does not drift down in a taller
    // bar.
    l->addWidget(velkoBtn::velkoCloseBtn2(context), 0, Qt::AlignTop);
    return bar;
}

QWidget *velkoAP2(const QString &title, QWidget *context, const QList<QWidget *> &actions)
{
    // No action goes to the close box, so it closes its dialog.
    return mainBar(title, nullptr, actions, velkoBtn::velkoCloseBtn1(context));
}

QToolButton *barAction(VelkoIcons::Kind kind, const QString &name, std::function<void()> onTap)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(VelkoIcons::icon(kind, Qt::white, 28));
    b->setIconSize(QSize(28, 28));
    b->setFixedSize(48, 48);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    // Without onTap nothing is connected, and the caller can connect to the returned button.
    if (onTap)
        QObject::connect(b, &QToolButton::clicked, b, std::move(onTap));
    return b;
}

QToolButton *tintedAction(const QString &name, const QString &tip, bool padded)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    // A minimum rather than a fixed size, so a text label can widen the button.
    b->setMinimumSize(48, 48);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    QString look = QStringLiteral("QToolButton{border:none;background:transparent;}");
    if (padded)
        look = QStringLiteral("QToolButton{color:white;padding:0 8px;border:none;background:transparent;}");
    // The state rules are more specific than the base rule, so they replace only its background
    // and leave the colour and padding alone.
    b->setStyleSheet(look
        + QStringLiteral("QToolButton:hover,QToolButton:focus,QToolButton:pressed"
                         "{background:rgba(255,255,255,40);}"));
    return b;
}

QToolButton *textAction(const QString &name, const QString &label)
{
    // The label doubles as tooltip and accessible name.
    QToolButton *b = tintedAction(name, label, true);
    b->setText(label);
    b->setFont(ColorHelper::font(16, true));
    return b;
}

QToolButton *iconAction(const QString &name, VelkoIcons::Kind icon, const QString &tip, int size, bool padded)
{
    QToolButton *b = tintedAction(name, tip, padded);
    b->setIcon(VelkoIcons::icon(icon, Qt::white, size));
    b->setIconSize(QSize(size, size));
    return b;
}

// The arrow is drawn for a left-to-right reader and mirrored for the other direction, taken from
// `context` or, when that is null, from the application. The direction is read once, so a later
// change needs a new button.
QToolButton *backButton(QWidget *context, const QColor &color, std::function<void()> onTap)
{
    auto *b = new QToolButton(context);
    const bool rtl = (context ? context->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    QIcon icon;
    // One picture for normal and one for double density screens, so the icon stays sharp on both.
    for (const qreal dpr : {1.0, 2.0}) {
        QPixmap pm = VelkoIcons::pixmap(VelkoIcons::ArrowBack, color, 24, dpr);
        if (rtl) {
            pm = pm.transformed(QTransform::fromScale(-1, 1));
            // The mirrored copy states its pixel ratio again, because the icon chooses between its
            // pictures by it.
            pm.setDevicePixelRatio(dpr);
        }
        icon.addPixmap(pm);
    }
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(48, 48);
    b->setAutoRaise(true);
    // Wherever it stands (an app bar or a page's own heading), under the pointer a faint round of
    // the arrow's own colour: the style's light hover panel would hide a white arrow.
    const QColor faint(color.red(), color.green(), color.blue(), 40);
    b->setStyleSheet(QStringLiteral("QToolButton{background:transparent;border:none;}"
                                    "QToolButton:hover,QToolButton:pressed"
                                    "{background:rgba(%1,%2,%3,%4);border-radius:24px;}")
                         .arg(faint.red())
                         .arg(faint.green())
                         .arg(faint.blue())
                         .arg(faint.alpha()));
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(tr_("back"));
    b->setAccessibleName(tr_("back"));
    QObject::connect(b, &QToolButton::clicked, b, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return b;
}

bool isBackKey(const QKeyEvent *e)
{
    // The two key tests ignore modifiers, so Shift with Escape counts as well; only the shortcut
    // test looks at them.
    return e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back || e->matches(QKeySequence::Back);
}

// For use in a page's key handler: on false the key is still the page's to handle or pass on.
bool popOnBackKey(const QKeyEvent *e, AppScope &scope)
{
    if (!isBackKey(e))
        return false;
    if (Navigator *nav = scope.navigator())
        nav->pop();
    // A back key counts as handled even when there was no navigator to pop.
    return true;
}

} // namespace velkoAppBar
