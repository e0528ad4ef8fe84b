/*
 * Builds the decimal places page and ties it to SettingScreenState. A radio tap calls choose(),
 * the state emits changed, and redraw() sets both marks from the state. The save button starts
 * save() there, and a ScreenWatch shows the title bar in portrait only.
 */
#include "itemmaster/SettingScreen.h"

#include "core/AppLocalizations.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SettingScreen::SettingScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(scope.placeOrderProvider())
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_bar = velkoAppBar::routeBackBar(QStringLiteral("Tavikorn"), this, m_scope);
    l->addWidget(m_bar);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(12);
    auto *label = new QLabel(tr_("decimal_value"));
    QFont f = ColorHelper::font(16);
    f.setWeight(QFont::DemiBold);
    label->setFont(f);
    label->setWordWrap(true);
    body->addWidget(label);
    auto *radios = new QHBoxLayout;
    m_two = new VelkoRadio(false, tr_("txt_point2"), 16, [this] { m_state.choose(QStringLiteral("2")); });
    m_two->setObjectName(QStringLiteral("point2"));
    m_three = new VelkoRadio(false, tr_("txt_points3"), 16, [this] { m_state.choose(QStringLiteral("3")); });
    m_three->setObjectName(QStringLiteral("points3"));
    radios->addWidget(m_two, 1);
    radios->addWidget(m_three, 1);
    body->addLayout(radios);
    m_save = new VelkoButton(tr_("txt_save"), [this] { m_state.save(); }, 0, nullptr, true, true);
    body->addWidget(m_save);
    body->addStretch(1);
    l->addLayout(body, 1);

    // Watched once every part exists: the watch answers the events of building it.
    m_watch = new ScreenWatch(this, [this](QSize screen) { m_bar->setVisible(ScreenWatch::isPortrait(screen)); });
    // The bar's first visibility is set directly, without waiting for the watch to report a
    // change.
    m_bar->setVisible(ScreenWatch::isPortrait(m_watch->screen()));
    connect(&m_state, &SettingScreenState::changed, this, &SettingScreen::redraw);
    // Nothing is chosen yet, so this leaves both radios unmarked. open() brings the provider's
    // value a little later through changed, which is why the connection comes first.
    redraw();
    m_state.open();
}

SettingScreen::~SettingScreen()
{
    // Taken off before the base class tears the widget down, so late events of this widget do not
    // reach a callback that uses m_bar.
    removeEventFilter(m_watch);
}

void SettingScreen::redraw()
{
    // Any value other than "2" or "3" marks neither radio.
    m_two->setSelected(m_state.chosen() == u"2");
    m_three->setSelected(m_state.chosen() == u"3");
}
