#pragma once

#include "core/OutletHelper.h"
#include "signin/DashboardMenu.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class AppScope;
class DashboardGrid;
class QStackedLayout;
class QToolButton;

// What both dashboards are made of: the app bar with the title and the business id, the busy page
// until the tiles are in, then the tile grid on a scrolling page.
class DashboardPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MENU_DELAY_MS = 10;
    static constexpr int MARGIN = 16;

    DashboardGrid *grid() const { return m_grid; }
    QString title() const { return m_title; }
    // Runs a tile's action, as a tap does.
    QCoro::Task<void> run(TileAction action);
    // The leading arrow of the bar; nullptr on a page without a way back.
    QToolButton *backButton() const { return m_back; }

protected:
    // `title` is the first line of the bar; the business id line comes from the settings.
    DashboardPage(AppScope &scope, const QString &title, const QList<QWidget *> &barActions, double landscapeRatio,
        QWidget *parent);

    // The page shown with the tiles: `content` (holding grid()) scrolls, `footer` stays under it.
    void setTilePage(QWidget *content, QWidget *footer = nullptr);
    // A page pushed over another (the admin area from the order screen's drawer) gets the arrow
    // and the back keys: its tiles may offer no way out.
    void offerWayBack();
    // With no tile at all the busy page stays.
    void showTiles(const QList<DashboardTile> &tiles);
    // How wide the grid is on a page of `page` size while no scroll bar shows, and how high it
    // may grow before the page has to scroll. The tiles follow these, not the grid's own size,
    // so a scroll bar that comes or goes never changes them.
    virtual int gridWidth(const QSize &page);
    virtual int gridHeight(const QSize &page);
    virtual TileHooks hooks();
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

    AppScope &m_scope;
    OutletHelper m_helper;

private:
    void back();

    QString m_title;
    QWidget *m_bar;
    QToolButton *m_back = nullptr;
    QWidget *m_footer = nullptr;
    DashboardGrid *m_grid;
    QStackedLayout *m_body;
};
