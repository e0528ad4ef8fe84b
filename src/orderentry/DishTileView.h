#pragma once

#include <QListView>
#include <functional>

class QAbstractItemModel;

// Dishes as menu tiles over a model, one list row or one grid cell each; a tile is made when it
// first comes into view, so thousands of dishes cost only the tiles on screen.
class DishTileView : public QListView
{
    Q_OBJECT
public:
    static constexpr int GRID_SPACING = 8;
    using RowFactory = std::function<QWidget *(int row)>;
    DishTileView(QAbstractItemModel *model, RowFactory factory, QWidget *parent = nullptr);

    // A grid of `columns` tiles a row, each `ratio` times as wide as high; the list of one-tile-
    // high rows until called.
    void setGrid(int columns, double ratio);
    bool isGrid() const { return m_columns > 0; }
    int columns() const { return m_columns; }
    // The size each tile is given.
    QSize tileSize() const { return m_tile; }
    QWidget *rowWidget(int row) const;
    void fillVisibleRows();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    class TileSize;
    void updateTileSize();

    QAbstractItemModel *m_model;
    RowFactory m_factory;
    int m_columns = 0; // 0 for the list
    double m_ratio = 1;
    QSize m_tile;
};
