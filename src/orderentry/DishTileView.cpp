#include "orderentry/DishTileView.h"

#include "orderentry/MenuDish.h"

#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

constexpr int LIST_ROW_GAP = 4;

} // namespace

// Every cell is one tile; the tile paints itself.
class DishTileView::TileSize final : public QStyledItemDelegate
{
public:
    explicit TileSize(DishTileView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    { }
    void paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const override { }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return m_view->m_tile; }

private:
    DishTileView *m_view;
};

DishTileView::DishTileView(QAbstractItemModel *model, RowFactory factory, QWidget *parent)
    : QListView(parent)
    , m_model(model)
    , m_factory(std::move(factory))
{
    setModel(model);
    setItemDelegate(new TileSize(this));
    setUniformItemSizes(true);
    setSpacing(LIST_ROW_GAP);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Always shown, so the viewport's width, and with it the tile size, never follows the content.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page colour shows through, in either theme.
    viewport()->setAutoFillBackground(false);
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    updateTileSize();
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        doItemsLayout();
        fillVisibleRows();
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] {
        doItemsLayout();
        fillVisibleRows();
    });
}

void DishTileView::setGrid(int columns, double ratio)
{
    m_columns = qMax(1, columns);
    m_ratio = ratio > 0 ? ratio : 1;
    // The view puts its spacing on every side of a tile: half of it makes the gap between two.
    setSpacing(GRID_SPACING / 2);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    updateTileSize();
    doItemsLayout();
    fillVisibleRows();
}

void DishTileView::updateTileSize()
{
    if (!isGrid()) {
        m_tile = QSize(1, MenuDish::LIST_ROW_HEIGHT);
        return;
    }
    // The view wraps a tile whose spacing would reach the edge: one pixel short of that share.
    const int width = qMax(40, (viewport()->width() - 2 * spacing() * m_columns) / m_columns - 1);
    m_tile = QSize(width, qRound(width / m_ratio));
}

QWidget *DishTileView::rowWidget(int row) const
{
    return indexWidget(m_model->index(row, 0));
}

void DishTileView::fillVisibleRows()
{
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    // The first tile at the top edge; the probe steps over the gap between two grid rows.
    QModelIndex first;
    for (int y = 0; y <= m_tile.height() + 2 * spacing() && !first.isValid(); y += 2)
        first = indexAt(QPoint(spacing() + 1, y));
    // Tiles down to the bottom edge, and one line more so a short scroll shows no gap.
    const int bottom = viewport()->height() + m_tile.height() + spacing();
    for (int row = first.isValid() ? first.row() : 0; row < rows; ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (visualRect(index).top() > bottom)
            break;
        if (!indexWidget(index))
            setIndexWidget(index, m_factory(row));
    }
}

void DishTileView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    fillVisibleRows();
}

void DishTileView::resizeEvent(QResizeEvent *e)
{
    QListView::resizeEvent(e);
    const QSize before = m_tile;
    updateTileSize();
    if (m_tile != before)
        doItemsLayout();
    fillVisibleRows();
}
