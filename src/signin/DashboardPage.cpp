/*
 * Builds the frame of a dashboard and decides which of its two stacked pages shows: the busy
 * spinner or the tile grid. The constructor lays out the bar and the spinner; a subclass then
 * calls setTilePage() to add the grid's page, may call offerWayBack(), and hands over its tiles
 * through showTiles(). Each resize works out the room for the grid from the page size and passes
 * it to the grid. Tapped tiles and run() both get their hooks from the virtual hooks().
 */
#include "signin/DashboardPage.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "signin/DashboardGrid.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

DashboardPage::DashboardPage(
    AppScope &scope, const QString &title, const QList<QWidget *> &barActions, double landscapeRatio, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_title(title)
    , m_grid(new DashboardGrid(landscapeRatio))
{
    // Synchronous: the ids are only read from the settings.
    m_helper.getoutletInfo();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_bar = DashboardGrid::appBar(m_title, KeyConst::retriveString(SettingKey::BusinessId), barActions);
    l->addWidget(m_bar);
    m_body = new QStackedLayout;
    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addWidget(new VelkoSpinner(ColorHelper::color(ColorHelper::BASECLR)), 0, Qt::AlignCenter);
    m_body->addWidget(busy);
    l->addLayout(m_body, 1);
}

void DashboardPage::setTilePage(QWidget *content, QWidget *footer)
{
    auto *page = new QWidget;
    auto *pl = new QVBoxLayout(page);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    pl->addWidget(scroll, 1);
    m_footer = footer;
    if (footer)
        pl->addWidget(footer);
    // The stack numbers its pages in the order they are added: busy is 0 from the constructor and
    // this one becomes 1, which showTiles() selects. So this has to run once, before any tiles are
    // shown.
    m_body->addWidget(page);
}

void DashboardPage::offerWayBack()
{
    Navigator *nav = m_scope.navigator();
    if (m_back || !nav)
        return;
    setFocusPolicy(Qt::StrongFocus);
    m_back = velkoAppBar::backButton(this, Qt::white, [this] { back(); });
    m_back->setObjectName(QStringLiteral("dashboardBack"));
    if (auto *row = qobject_cast<QBoxLayout *>(m_bar->layout()))
        row->insertWidget(0, m_back);
    // Opened as the first page (after a sign-in) there is nothing to go back to.
    m_back->setVisible(nav->canPop());
    // canPop() can change while another page covers this one, so the arrow is set again whenever
    // this page becomes the current one. `this` as context ends the connection with the page.
    connect(nav, &Navigator::currentChanged, this, [this, nav] {
        if (nav->currentPage() == this)
            m_back->setVisible(nav->canPop());
    });
}

void DashboardPage::back()
{
    Navigator *nav = m_scope.navigator();
    // The page has to be the current one, or a back key reaching it while another page lies on top
    // would close that other page.
    if (m_back && nav && nav->canPop() && nav->currentPage() == this)
        nav->pop();
}

void DashboardPage::keyPressEvent(QKeyEvent *e)
{
    if (m_back && velkoAppBar::isBackKey(e)) {
        back();
        return;
    }
    QWidget::keyPressEvent(e);
}

void DashboardPage::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The back keys reach the page before anything on it was clicked.
    if (m_back && !isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void DashboardPage::showTiles(const QList<DashboardTile> &tiles)
{
    m_grid->setTiles(tiles, hooks());
    m_body->setCurrentIndex(tiles.isEmpty() ? 0 : 1);
}

int DashboardPage::gridWidth(const QSize &page)
{
    return page.width() - 2 * MARGIN;
}

int DashboardPage::gridHeight(const QSize &page)
{
    // The bars keep their height whatever the width.
    const auto heightOf = [](const QWidget *w) { return w ? w->sizeHint().expandedTo(w->minimumSize()).height() : 0; };
    // With a page 600 high, a bar of 56 and no footer this leaves 600 - 56 - 0 - 2 * 16 = 512.
    return page.height() - heightOf(m_bar) - heightOf(m_footer) - 2 * MARGIN;
}

TileHooks DashboardPage::hooks()
{
    return DashboardGrid::hooks(this, m_scope);
}

QCoro::Task<void> DashboardPage::run(TileAction action)
{
    return DashboardMenu::activate(action, hooks());
}

void DashboardPage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The page fills the window, and nothing inside changes its size.
    const int width = gridWidth(e->size());
    m_grid->fit(e->size(), width, gridHeight(e->size()));
}
