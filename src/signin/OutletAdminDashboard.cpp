/*
 * Lays out the admin tile page over DashboardPage, with the grid above and a contact bar handed
 * over separately. The constructor builds everything but the tiles; start() then waits
 * MENU_DELAY_MS and setMenu() fills the grid from the settings. Tiles that need a PIN reach
 * openPinDialog() through hooks().
 */
#include "signin/OutletAdminDashboard.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/DashboardGrid.h"
#include "signin/PinLoginDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A free function because the title is an argument to the base constructor, which runs before this
// object's own members exist.
QString adminTitle()
{
    return tr_("item_admin").toUpper() + u"-"_qs + KeyConst::retriveString(SettingKey::RestaurantName);
}

} // namespace

OutletAdminDashboard::OutletAdminDashboard(AppScope &scope, QWidget *parent)
    : DashboardPage(scope, adminTitle(),
        {DashboardGrid::barButton(u"\u21AA"_qs, tr_("share"), [] { OutletHelper::shareApp(); })}, 4.0, parent)
{
    auto *content = new QWidget;
    auto *cl = new QVBoxLayout(content);
    cl->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    cl->addWidget(grid());
    // Takes up the spare height, so the grid stays at the top.
    cl->addStretch();
    // bottomUI: the contact bar across the foot of the page.
    auto *contact = new QPushButton(tr_("any_query_or_questions_write_us_we_would_love_to_hear_from_you"));
    contact->setObjectName(QStringLiteral("contactBar"));
    contact->setFont(ColorHelper::font(18, true));
    contact->setMinimumHeight(56);
    contact->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;}")
                               .arg(ColorHelper::color(ColorHelper::ORANGE).name()));
    connect(contact, &QPushButton::clicked, this, [this] { OutletHelper::contactUs(this); });
    setTilePage(content, contact);
    // A staff member who came in from the order screen's drawer has no leave tile.
    offerWayBack();
    start();
}

QCoro::Task<void> OutletAdminDashboard::start()
{
    // The page can be closed during the delay; the guard then keeps setMenu() from running on a
    // destroyed object.
    QPointer<OutletAdminDashboard> self(this);
    co_await Platform::clock().delay(MENU_DELAY_MS);
    if (self)
        setMenu();
}

void OutletAdminDashboard::setMenu()
{
    // A firm build with a staff member signed in has no tile at all.
    showTiles(DashboardMenu::adminTiles(DashboardInputs::fromSettings(m_helper.checkdorven())));
}

QCoro::Task<bool> OutletAdminDashboard::openPinDialog(QString pinKey)
{
    co_return co_await PinLoginDialog::askPin(this, pinKey, tr_("please_type_your_password"));
}

TileHooks OutletAdminDashboard::hooks()
{
    // Starting from the base set means that only the PIN hook is replaced. The new one captures
    // `this`, so it must not be called after the page is gone.
    TileHooks h = DashboardPage::hooks();
    h.pin = [this](QString pinKey) { return openPinDialog(pinKey); };
    return h;
}
