#pragma once

#include "signin/DashboardMenu.h"

#include <QList>
#include <QWidget>
#include <functional>

class AppScope;
class VelkoNewUI;

// Two tiles a row; tile width to height 1.5 in portrait, `landscapeRatio` in landscape.
class DashboardGrid : public QWidget
{
    Q_OBJECT
public:
    DashboardGrid(double landscapeRatio, QWidget *parent = nullptr);
    // A tap runs DashboardMenu::activate with `hooks`.
    void setTiles(const QList<DashboardTile> &tiles, const TileHooks &hooks);
    const QList<VelkoNewUI *> &tileButtons() const { return m_buttons; }
    // Sizes the tiles for a window of size `window` in which the grid is `width` wide and has
    // `height` to fill before its page scrolls: the tiles keep their width to height ratio unless
    // that would push the last row out of sight. The page calls it as the window changes; the
    // grid never sizes its tiles from its own size.
    void fit(const QSize &window, int width, int height);

    // The hooks both dashboards share: the outlet password over `screen`, navigation through the scope.
    static TileHooks hooks(QWidget *screen, AppScope &scope);

    // The dashboards' app bar: the title and, when there is one, the business id line under it.
    static QWidget *appBar(const QString &title, const QString &businessId, const QList<QWidget *> &actions);
    static QWidget *barButton(const QString &text, const QString &tip, std::function<void()> onClick);

private:
    void relayout();
    double m_landscapeRatio;
    bool m_landscape = true;
    int m_width = 0;
    int m_height = QWIDGETSIZE_MAX;
    QList<VelkoNewUI *> m_buttons;
};
