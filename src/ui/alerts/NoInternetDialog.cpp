/*
 * Builds a page with an icon, a text and a button, held in the vertical middle by a stretch above
 * and below. It neither tests the network nor removes itself; the button just runs the given
 * action, so whoever shows the page has to take it away.
 */
#include "ui/alerts/NoInternetDialog.h"

#include "core/AppLocalizations.h"
#include "ui/controls/VelkoButton.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QLabel>
#include <QVBoxLayout>

NoInternetDialog::NoInternetDialog(std::function<void()> retry, QWidget *parent)
    : QWidget(parent)
{
    const VelkoTheme &t = ColorHelper::theme();
    setObjectName(QStringLiteral("velkoNoInternet"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#velkoNoInternet{background:%1;}").arg(t.pageBg.name()));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(24, 24, 24, 24);
    l->addStretch(1);
    auto *icon = new QLabel;
    // Drawn for the widget's pixel ratio, so the icon stays sharp on dense screens.
    icon->setPixmap(
        VelkoIcons::pixmap(VelkoIcons::Wifi, ColorHelper::color(ColorHelper::GRAYCLR), 72, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    l->addWidget(icon);
    auto *text = new QLabel(tr_("api_no_net_msg"));
    text->setObjectName(QStringLiteral("velkoNoInternetText"));
    text->setFont(ColorHelper::font(20));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color:%1;").arg(t.text.name()));
    l->addWidget(text);
    l->addSpacing(20);
    // The action is moved into the button, so retry must not be used after this.
    m_retry = new VelkoButton(tr_("try_again"), std::move(retry), 0, nullptr, true, true);
    m_retry->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_retry->setMinimumWidth(220);
    l->addWidget(m_retry, 0, Qt::AlignHCenter);
    l->addStretch(1);
}
