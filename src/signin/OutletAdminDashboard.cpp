#include "signin/OutletAdminDashboard.h"

#include "app/AppScope.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/DashboardGrid.h"
#include "signin/OutletDashboard.h"
#include "signin/PinLoginDialog.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

OutletAdminDashboard::OutletAdminDashboard(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    m_helper.getoutletInfo();
    const QString businessId = KeyConst::retriveString(QStringLiteral("business_id"));
    m_title = tr_("item_admin").toUpper() + u"-"_qs + KeyConst::retriveString(QStringLiteral("restaurant_name"));

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(DashboardGrid::appBar(
        m_title, businessId, {DashboardGrid::barButton(u"\u21AA"_qs, tr_("share"), [] { OutletHelper::shareApp(); })}));

    m_body = new QStackedLayout;
    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addWidget(new VelkoSpinner(ColorHelper::color(ColorHelper::BASECLR)), 0, Qt::AlignCenter);
    m_body->addWidget(busy);

    auto *page = new QWidget;
    auto *pl = new QVBoxLayout(page);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *cl = new QVBoxLayout(content);
    cl->setContentsMargins(16, 16, 16, 16);
    m_grid = new DashboardGrid(4.0);
    cl->addWidget(m_grid);
    cl->addStretch();
    scroll->setWidget(content);
    pl->addWidget(scroll, 1);
    // bottomUI: the contact bar across the foot of the page.
    auto *contact = new QPushButton(tr_("any_query_or_questions_write_us_we_would_love_to_hear_from_you"));
    contact->setObjectName(QStringLiteral("contactBar"));
    contact->setFont(ColorHelper::font(18, true));
    contact->setMinimumHeight(56);
    contact->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;}")
                               .arg(ColorHelper::color(ColorHelper::ORANGE).name()));
    connect(contact, &QPushButton::clicked, this, [this] { OutletHelper::contactUs(this); });
    pl->addWidget(contact);
    m_body->addWidget(page);
    l->addLayout(m_body, 1);

    start();
}

QCoro::Task<void> OutletAdminDashboard::start()
{
    QPointer<OutletAdminDashboard> self(this);
    co_await Platform::clock().delay(OutletDashboard::MENU_DELAY_MS);
    if (self)
        setMenu();
}

void OutletAdminDashboard::setMenu()
{
    const QList<DashboardTile> tiles = DashboardMenu::adminTiles(DashboardInputs::fromSettings(m_helper.checkdorven()));
    m_grid->setTiles(tiles, hooks());
    // With no tile at all (a firm build with a staff member signed in) the busy page stays.
    m_body->setCurrentIndex(tiles.isEmpty() ? 0 : 1);
}

QCoro::Task<bool> OutletAdminDashboard::openPinDialog(QString pinKey)
{
    co_return co_await PinLoginDialog::askPin(this, pinKey, tr_("please_type_your_password"));
}

TileHooks OutletAdminDashboard::hooks()
{
    TileHooks h = DashboardGrid::hooks(this, m_scope);
    h.pin = [this](QString pinKey) { return openPinDialog(pinKey); };
    return h;
}

QCoro::Task<void> OutletAdminDashboard::run(TileAction action)
{
    return DashboardMenu::activate(action, hooks());
}
