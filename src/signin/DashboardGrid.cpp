/*
 * Lays out dashboard tiles two to a row and sets their height from the measures the page passes
 * in. setTiles() replaces the buttons and fit() stores new measures; both lead to relayout(), so
 * they may be called in either order. The static helpers build what dashboards share, namely the
 * tile hooks and the app bar.
 */
#include "signin/DashboardGrid.h"

#include "core/AppLocalizations.h"
#include "signin/OutletLoginDialog.h"
#include "ui/controls/VelkoNewUI.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

DashboardGrid::DashboardGrid(double landscapeRatio, QWidget *parent)
    : QWidget(parent)
    , m_landscapeRatio(landscapeRatio)
{
    new QGridLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

void DashboardGrid::setTiles(const QList<DashboardTile> &tiles, const TileHooks &hooks)
{
    // Deleting a button also takes it out of the layout. The list is cleared at once, so
    // relayout() never meets a dangling pointer.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    auto *grid = static_cast<QGridLayout *>(layout());
    for (int i = 0; i < tiles.size(); ++i) {
        // Copied into the lambda together with the hooks, since `tiles` need not outlive this
        // call.
        const TileAction action = tiles[i].action;
        auto *b = new VelkoNewUI(tr_(tiles[i].key.toUtf8().constData()), tiles[i].image,
            [hooks, action] { DashboardMenu::activate(action, hooks); });
        b->setObjectName(tiles[i].key);
        grid->addWidget(b, i / 2, i % 2);
        m_buttons.append(b);
    }
    relayout();
}

// `staff` and `pin` are not set here; a screen whose tiles use them sets them on the result. The
// lambdas refer to `scope`, which must outlive the hooks.
TileHooks DashboardGrid::hooks(QWidget *screen, AppScope &scope)
{
    TileHooks h;
    h.owner = screen;
    h.outletPassword = [screen] { return OutletLoginDialog::guard(screen); };
    h.open = [&scope](QString route) { scope.navigator()->pushNamed(route); };
    h.openAlone = [&scope](QString route) { scope.navigator()->pushNamedAndRemoveAll(route); };
    return h;
}

void DashboardGrid::fit(const QSize &window, int width, int height)
{
    const bool landscape = DimenHelper::isLandscape(QSizeF(window));
    // Of the window only its orientation matters, so a resize that leaves all three values alone
    // does no layout work.
    if (landscape == m_landscape && width == m_width && height == m_height)
        return;
    m_landscape = landscape;
    m_width = width;
    m_height = height;
    relayout();
}

void DashboardGrid::relayout()
{
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->setSpacing(m_landscape ? 15 : 8);
    // Before the first fit() the width is 0, which makes this 1 and leaves the tiles at their
    // minimum height.
    const int tileWidth = qMax(1, (m_width - grid->spacing()) / 2);
    const int rows = qMax(1, int(m_buttons.size() + 1) / 2);
    const int room = (m_height - (rows - 1) * grid->spacing()) / rows;
    // The ratio gives the height, the room caps it, and MIN_HEIGHT wins over both, so many rows
    // make the page scroll. In portrait, 408 wide and 316 high with 5 tiles: tiles 200 wide, 3
    // rows, room (316 - 16) / 3 = 100, ratio height 133, so 100 is taken unless the minimum is
    // larger.
    const int height
        = qMax(VelkoNewUI::MIN_HEIGHT, qMin(room, int(tileWidth / (m_landscape ? m_landscapeRatio : 1.5))));
    for (VelkoNewUI *b : m_buttons) {
        b->setLandscape(m_landscape);
        b->setFixedHeight(height);
    }
}

QWidget *DashboardGrid::appBar(const QString &title, const QString &businessId, const QList<QWidget *> &actions)
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("dashboardBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#dashboardBar{background:%1;} QLabel{color:white;}")
                           .arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    bar->setMinimumHeight(56);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 4, 8, 4);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *t = new QLabel(title);
    // A title with markup characters is shown literally instead of being read as rich text.
    t->setTextFormat(Qt::PlainText);
    t->setObjectName(QStringLiteral("dashboardTitle"));
    t->setFont(ColorHelper::font(18, true));
    texts->addWidget(t);
    if (!businessId.isEmpty()) {
        auto *b = new QLabel(tr_("business_id") + u":"_qs + businessId);
        b->setTextFormat(Qt::PlainText);
        b->setObjectName(QStringLiteral("dashboardBusinessId"));
        b->setFont(ColorHelper::font(14));
        texts->addWidget(b);
    }
    row->addLayout(texts, 1);
    for (QWidget *a : actions)
        row->addWidget(a);
    return bar;
}

QWidget *DashboardGrid::barButton(const QString &text, const QString &tip, std::function<void()> onClick)
{
    auto *b = new QToolButton;
    b->setText(text);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setFont(ColorHelper::font(20));
    b->setStyleSheet(QStringLiteral("QToolButton{color:white;background:transparent;border:none;padding:6px;}"));
    QObject::connect(b, &QToolButton::clicked, b, [onClick] { onClick(); });
    return b;
}
