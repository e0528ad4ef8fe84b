/*
 * Builds the outlet's main tile page and its start-up sequence. The constructor lays out the grid
 * with two buttons below it, and start() opens a requested route, waits, shows the tiles and asks
 * for the catalogue count. That count may bring up the first-run prompt, which leads to the item
 * master. Staff tiles come in through hooks() to fetchWaiter(), which loads the list and opens it.
 * The coroutines hold a QPointer to the page, since it can be closed during any of their waits.
 */
#include "signin/OutletDashboard.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/MirethAppModel.h"
#include "core/SettingKeys.h"
#include "catalog/dataAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/DashboardGrid.h"
#include "signin/DashboardStaff.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString dashboardTitle()
{
    return tr_("txt_dashboard").toUpper() + u" "_qs + KeyConst::retriveString(SettingKey::RestaurantName);
}

} // namespace

// The theme button captures the scope by reference, so the scope has to outlive the page.
OutletDashboard::OutletDashboard(AppScope &scope, const OutletDashboardArgs &args, QWidget *parent)
    : DashboardPage(scope, dashboardTitle(),
        {DashboardGrid::barButton(u"\u25D1"_qs, tr_("theme"), [&scope] { scope.mirethAppModel().updateTheme(); }),
            DashboardGrid::barButton(u"\u21AA"_qs, tr_("share"), [] { OutletHelper::shareApp(); })},
        5.0, parent)
    , m_args(args)
{
    m_content = new QWidget;
    auto *cl = new QVBoxLayout(m_content);
    cl->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    cl->setSpacing(MARGIN);
    cl->addWidget(grid());
    // Kept in a member because gridHeight() has to subtract these buttons from the room for the
    // tiles.
    m_buttons = {new VelkoButton(tr_("getaquote").toUpper(), [this] { m_scope.navigator()->pushNamed(u"Quote"_qs); }),
        new VelkoButtonOrange(tr_("any_query_or_questions_write_us_we_would_love_to_hear_from_you"),
            [this] { OutletHelper::contactUs(this); })};
    for (QWidget *b : std::as_const(m_buttons))
        cl->addWidget(b);
    cl->addStretch();
    auto *centre = new QWidget;
    auto *row = new QHBoxLayout(centre);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    // The content takes the width first, up to its maximum; what is left goes to the stretches on
    // both sides and centres it.
    row->addWidget(m_content, 1);
    row->addStretch();
    setTilePage(centre);
    start();
}

int OutletDashboard::gridWidth(const QSize &page)
{
    // The tiles and buttons keep to the dialog widths of the window.
    AlertParts::fitWidth(m_content, QSizeF(page));
    // The narrower of page and content counts: a page 1000 wide with a maximum of 600 gives 600
    // less the two side margins.
    return qMin(page.width(), m_content->maximumWidth()) - 2 * MARGIN;
}

int OutletDashboard::gridHeight(const QSize &page)
{
    int height = DashboardPage::gridHeight(page);
    const int width = gridWidth(page);
    // Each button costs its height at this width, since a long label may wrap, plus the layout
    // spacing above it. Two buttons 50 high take 100 and two margins.
    for (const QWidget *b : std::as_const(m_buttons))
        height -= b->heightForWidth(width) + MARGIN;
    return height;
}

QCoro::Task<void> OutletDashboard::start()
{
    QPointer<OutletDashboard> self(this);
    // Pushed before the delay, so the requested page does not wait for the tiles.
    if (!m_args.openRoute.isEmpty() && m_scope.navigator())
        m_scope.navigator()->pushNamed(m_args.openRoute);
    co_await Platform::clock().delay(MENU_DELAY_MS);
    if (!self)
        co_return;
    setMenu();
    // Not awaited, and started after setMenu(), so a slow reply never holds back the tiles.
    getCount();
}

void OutletDashboard::setMenu()
{
    showTiles(DashboardMenu::outletTiles(DashboardInputs::fromSettings(m_helper.checkdorven())));
}

QCoro::Task<void> OutletDashboard::getCount()
{
    QPointer<OutletDashboard> self(this);
    const Json reply = co_await dataAPI::getDataCount();
    // The page is tested first, because the prompt is built as a dialog of this page.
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
    // Looked up afresh, because the prompt may have gone during the wait. If the prompt is left
    // but the page is not, the dialog is dismissed, as there is no dashboard to return to.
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
    // A message key stands for a load without a usable list: its text is shown and the user stays
    // on the dashboard.
    if (!result.messageKey.isEmpty()) {
        ApiResponse::showMsg(tr_(result.messageKey.toUtf8().constData()));
        co_return;
    }
    m_scope.navigator()->pushNamed(u"WaiterList"_qs, result.waiterListArg);
}

TileHooks OutletDashboard::hooks()
{
    TileHooks h = DashboardPage::hooks();
    h.staff = [this](QString role) { return fetchWaiter(role); };
    return h;
}
