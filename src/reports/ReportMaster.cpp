/*
 * Shows the list of reports with a title bar and, in landscape, a pane beside it for the chosen
 * report. The entries, the selection and the buttons to show come from m_state, whose changed()
 * signal rebuilds the rows; turn() does the same when the orientation changes. A tap opens the
 * report as a screen of its own in portrait and in the pane in landscape. A report in the pane
 * gets a register function through which it hands over its e-mail and print actions for the title
 * bar.
 */
#include "reports/ReportMaster.h"

#include "core/AppLocalizations.h"
#include "reports/BalanceReport.h"
#include "reports/CashFlowReport.h"
#include "reports/CategoryItemReport.h"
#include "reports/ExpiryDateStockReport.h"
#include "reports/ItemSalesReport.h"
#include "reports/MasterSaleReport.h"
#include "reports/MonthlyDayReport.h"
#include "reports/PurchaseItemReport.h"
#include "reports/PurchaseRecipeReport.h"
#include "reports/SalesReport.h"
#include "reports/StockReport.h"
#include "reports/TotalInventoryReport.h"
#include "ui/controls/MenuPaneSplit.h"
#include "ui/controls/MenuRow.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One entry: the title, a forward arrow in portrait, tinted while its report is shown.
MenuRow *reportListRow(const ReportMasterState::Entry &entry, bool selected, bool arrow, std::function<void()> tap)
{
    auto *r = new MenuRow(entry.route, std::move(tap));
    // Without this attribute a QWidget subclass may not paint the background its style sheet sets.
    r->setAttribute(Qt::WA_StyledBackground);
    QColor tint = ColorHelper::color(ColorHelper::BASECLR);
    tint.setAlphaF(0.3);
    // The id selector keeps the background and border to the row itself instead of its child
    // widgets. HexArgb keeps the alpha, which the plain colour name would drop.
    r->setStyleSheet(QStringLiteral("#%1{background:%2;border-bottom:2px solid %3;}")
                         .arg(entry.route, selected ? tint.name(QColor::HexArgb) : QStringLiteral("transparent"),
                             ColorHelper::theme().divider.name()));
    auto *row = new QHBoxLayout(r);
    row->setContentsMargins(15, 15, 15, 15);
    auto *label = new QLabel(tr_(entry.titleKey));
    label->setFont(ColorHelper::font(18));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("background:transparent;border:none;"));
    row->addWidget(label, 1);
    if (arrow) {
        QLabel *icon = MenuRow::forwardArrow(r);
        icon->setStyleSheet(QStringLiteral("background:transparent;border:none;"));
        row->addWidget(icon);
    }
    return r;
}

QToolButton *reportListButton(const QString &name, const QString &tip, VelkoIcons::Kind icon)
{
    return velkoAppBar::iconAction(name, icon, tip, 26);
}

} // namespace

ReportMaster::ReportMaster(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    m_printer = reportListButton(QStringLiteral("printerSettings"), tr_("printer_settings"), VelkoIcons::Settings);
    connect(m_printer, &QToolButton::clicked, this, [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pushNamed(QStringLiteral("PrinterScreen"), QStringLiteral("cash"));
    });
    m_print = reportListButton(QStringLiteral("print"), tr_("btn_print"), VelkoIcons::Print);
    connect(m_print, &QToolButton::clicked, this, [this] { m_state.print(); });
    m_email = reportListButton(QStringLiteral("email"), tr_("txt_send_email"), VelkoIcons::Mail);
    connect(m_email, &QToolButton::clicked, this, [this] { m_state.email(); });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::backBar(tr_("report_list"), this, [this] { back(); }, {m_printer, m_print, m_email}));
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("reportList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    scroll->setWidget(list);
    m_split = new MenuPaneSplit(scroll);
    m_split->pane()->setObjectName(QStringLiteral("reportPane"));
    l->addLayout(m_split, 1);

    // Connected before open() below, so that a change made there reaches rebuild().
    connect(&m_state, &ReportMasterState::changed, this, &ReportMaster::rebuild);
    // Watched once every part exists: the watch answers the events of building it.
    m_watch = new ScreenWatch(this, [this](QSize screen) { turn(DimenHelper::isLandscape(screen)); });
    // Set before turn(), which then finds no change and leaves the rows alone; the explicit
    // rebuild() after it builds them.
    m_landscape = DimenHelper::isLandscape(m_watch->screen());
    turn(m_landscape);
    rebuild();
    m_state.open();
}

ReportMaster::~ReportMaster()
{
    // Takes the watch off this widget's events for the rest of the teardown, when its callback
    // would call turn() on members that are already gone.
    removeEventFilter(m_watch);
}

// Makes the screen for a route. The reports named here receive the register function; other routes
// go to the navigator without it, so it is dropped for them. The reports are created without a
// parent, so the caller must hand the result to a widget that takes it.
QWidget *ReportMaster::paneScreen(AppScope &scope, const QString &route, ReportActions::RegisterFun registerFun)
{
    if (route == u"ReportSales")
        return new SalesReport(scope, std::move(registerFun));
    if (route == u"ReportSalesSummary")
        return new MasterSaleReport(scope, std::move(registerFun));
    if (route == u"ReportCatItem")
        return new CategoryItemReport(scope, std::move(registerFun));
    if (route == u"ReportMonthlyDayWise")
        return new MonthlyDayReport(scope, std::move(registerFun));
    if (route == u"ReportEndDay")
        return new BalanceReport(scope, std::move(registerFun));
    if (route == u"ReportStock")
        return new StockReport(scope, std::move(registerFun));
    if (route == u"ReportRecipeStock")
        return new RecipeStockReport(scope, std::move(registerFun));
    if (route == u"ReportExpiryDateStock")
        return new ExpiryDateStockReport(scope, std::move(registerFun));
    if (route == u"ReportInvValuation")
        return new TotalInventoryReport(scope, std::move(registerFun));
    if (route == u"ReportCashFlow")
        return new CashFlowReport(scope, std::move(registerFun));
    if (route == u"ReportItemWiseSales")
        return new ItemSalesReport(scope, std::move(registerFun));
    if (route == u"ReportPurchaseItem")
        return new PurchaseItemReport(scope, std::move(registerFun));
    if (route == u"ReportPurchaseRecipe")
        return new PurchaseRecipeReport(scope, std::move(registerFun));
    QWidget *page = nullptr;
    if (Navigator *nav = scope.navigator())
        page = nav->build(route);
    // A route that nobody builds, or a missing navigator, still gives a widget: a blank page named
    // after the route. The caller needs no null check.
    if (!page) {
        page = new QWidget;
        page->setObjectName(route);
    }
    return page;
}

// Finds a row by its object name, which is its route, and gives null when no entry has that route.
// The pointer is good until the next rebuild(), which replaces the rows.
QWidget *ReportMaster::rowOf(const QString &route) const
{
    for (QWidget *row : m_rows) {
        if (row->objectName() == route)
            return row;
    }
    return nullptr;
}

void ReportMaster::turn(bool landscape)
{
    // Compared before m_landscape is overwritten. The rows need rebuilding on a real change
    // because their forward arrow is there in portrait only, while the pane and the buttons are
    // simply set each time.
    const bool changed = landscape != m_landscape;
    m_landscape = landscape;
    m_split->showPane(landscape);
    showButtons();
    if (changed)
        rebuild();
}

void ReportMaster::showButtons()
{
    const QList<ReportMasterState::Button> shown = m_state.buttons(m_landscape);
    m_printer->setVisible(shown.contains(ReportMasterState::Button::PrinterSettings));
    m_print->setVisible(shown.contains(ReportMasterState::Button::Print));
    m_email->setVisible(shown.contains(ReportMasterState::Button::Email));
}

void ReportMaster::rebuild()
{
    for (QWidget *row : std::as_const(m_rows)) {
        // deleteLater() leaves the widget alive until control returns to the event loop, so it is
        // hidden at once or it would show among the new rows.
        row->hide();
        // The row's own tap may have asked for this rebuild.
        row->deleteLater();
    }
    m_rows.clear();
    // Deleting a layout item does not delete its widget; the old rows go through deleteLater()
    // above. The loop also removes the stretch, which would otherwise pile up with every rebuild.
    while (QLayoutItem *item = m_list->takeAt(0))
        delete item;
    for (const ReportMasterState::Entry &entry : m_state.entries()) {
        // Copied so that the tap handler owns its route and does not refer to an entry that may be
        // gone by then.
        const QString route = entry.route;
        auto *row
            = reportListRow(entry, route == m_state.selectedRoute(), !m_landscape, [this, route] { tapped(route); });
        m_list->addWidget(row);
        m_rows.append(row);
    }
    // Takes up the free height, so a short list stays at the top.
    m_list->addStretch(1);
    showButtons();
}

void ReportMaster::tapped(const QString &route)
{
    if (!m_landscape) {
        if (Navigator *nav = m_scope.navigator())
            nav->pushNamed(route);
        return;
    }
    // A refused selection leaves the pane as it is. `route` refers to the copy inside the tapped
    // row's handler; should select() lead to a rebuild, the delayed deletion there keeps that copy
    // alive for the lines below.
    if (!m_state.select(route))
        return;
    m_split->showDetail(paneScreen(m_scope, route, m_state.registerFun()));
}

void ReportMaster::back()
{
    if (Navigator *nav = m_scope.navigator())
        nav->pop();
}

void ReportMaster::keyPressEvent(QKeyEvent *event)
{
    // A back key ends here and is not passed on, so a parent widget does not act on it a second
    // time.
    if (velkoAppBar::isBackKey(event)) {
        back();
        return;
    }
    QWidget::keyPressEvent(event);
}
