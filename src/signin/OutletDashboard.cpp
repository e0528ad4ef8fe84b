#include "signin/OutletDashboard.h"

#include "app/AppScope.h"
#include "app/MirethAppModel.h"
#include "app/Navigator.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "itemmaster/dataAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/DashboardGrid.h"
#include "signin/DashboardStaff.h"
#include "ui/alerts/AlertParts.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

OutletDashboard::OutletDashboard(AppScope &scope, const OutletDashboardArgs &args, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_args(args)
{
    // Synchronous: the ids are only read from the settings.
    m_helper.getoutletInfo();
    const QString name = KeyConst::retriveString(QStringLiteral("restaurant_name"));
    m_businessId = KeyConst::retriveString(QStringLiteral("business_id"));
    m_title = tr_("txt_dashboard").toUpper() + u" "_qs + name;

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(DashboardGrid::appBar(m_title, m_businessId,
        {DashboardGrid::barButton(u"\u25D1"_qs, tr_("theme"), [this] { m_scope.mirethAppModel().updateTheme(); }),
            DashboardGrid::barButton(u"\u21AA"_qs, tr_("share"), [] { OutletHelper::shareApp(); })}));

    m_body = new QStackedLayout;
    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addWidget(new VelkoSpinner(ColorHelper::color(ColorHelper::BASECLR)), 0, Qt::AlignCenter);
    m_body->addWidget(busy);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *cl = new QVBoxLayout(content);
    cl->setContentsMargins(16, 16, 16, 16);
    cl->setSpacing(16);
    m_grid = new DashboardGrid(5.0);
    cl->addWidget(m_grid);
    cl->addWidget(new VelkoButton(tr_("getaquote").toUpper(), [this] { m_scope.navigator()->pushNamed(u"Quote"_qs); }));
    cl->addWidget(new VelkoButtonOrange(tr_("any_query_or_questions_write_us_we_would_love_to_hear_from_you"),
        [this] { OutletHelper::contactUs(this); }));
    cl->addStretch();
    auto *centre = new QWidget;
    auto *row = new QHBoxLayout(centre);
    row->addStretch();
    row->addWidget(content, 1);
    row->addStretch();
    AlertParts::fitWidth(content, parent ? parent : this);
    scroll->setWidget(centre);
    m_body->addWidget(scroll);
    l->addLayout(m_body, 1);

    start();
}

QCoro::Task<void> OutletDashboard::start()
{
    QPointer<OutletDashboard> self(this);
    if (!m_args.openRoute.isEmpty() && m_scope.navigator())
        m_scope.navigator()->pushNamed(m_args.openRoute);
    co_await Platform::clock().delay(MENU_DELAY_MS);
    if (!self)
        co_return;
    setMenu();
    getCount();
}

void OutletDashboard::setMenu()
{
    const QList<DashboardTile> tiles
        = DashboardMenu::outletTiles(DashboardInputs::fromSettings(m_helper.checkdorven()));
    m_grid->setTiles(tiles, hooks());
    m_body->setCurrentIndex(tiles.isEmpty() ? 0 : 1);
}

QCoro::Task<void> OutletDashboard::getCount()
{
    QPointer<OutletDashboard> self(this);
    const Json reply = co_await dataAPI::getDataCount();
    if (self && DashboardMenu::isFirstRun(reply))
        self->showFirstRunPrompt();
}

void OutletDashboard::showFirstRunPrompt()
{
    auto *part = new QWidget;
    part->setObjectName(QStringLiteral("firstRunPrompt"));
    auto *l = new QVBoxLayout(part);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(20);
    l->addWidget(AlertParts::message(tr_("welcome_to_tavikorn_start_by_creating_your_products_list_item_menu")));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new VelkoButtonRed(tr_("later"), [part] { VelkoDialog::pop(part); }), 1);
    row->addWidget(new VelkoButton(tr_("lets_go").toUpper(), [this, part] { openItemMaster(part); }), 1);
    l->addLayout(row);
    AlertParts::fitWidth(part, this);
    velkoAlert::openAlertDialog(this, part);
}

QCoro::Task<void> OutletDashboard::openItemMaster(QPointer<QWidget> prompt)
{
    QPointer<OutletDashboard> self(this);
    // The prompt is modal: it steps aside while the item master is open and is there again when
    // the user comes back.
    if (VelkoDialog *d = VelkoDialog::of(prompt))
        d->hide();
    co_await m_scope.navigator()->pushNamed(u"ItemMaster"_qs);
    VelkoDialog *d = VelkoDialog::of(prompt);
    if (d && self)
        d->show();
    else if (d)
        d->dismiss();
}

QCoro::Task<void> OutletDashboard::fetchWaiter(QString role)
{
    QPointer<OutletDashboard> self(this);
    const DashboardStaff::Result result
        = co_await DashboardStaff::load(role, DashboardStaff::fromVariantList(m_args.waiters));
    if (!self)
        co_return;
    if (!result.messageKey.isEmpty()) {
        ApiResponse::showMsg(tr_(result.messageKey.toUtf8().constData()));
        co_return;
    }
    m_scope.navigator()->pushNamed(u"WaiterList"_qs, result.waiterListArg);
}

TileHooks OutletDashboard::hooks()
{
    TileHooks h = DashboardGrid::hooks(this, m_scope);
    h.staff = [this](QString role) { return fetchWaiter(role); };
    return h;
}

QCoro::Task<void> OutletDashboard::run(TileAction action)
{
    return DashboardMenu::activate(action, hooks());
}
