/*
 * Shows the rows of the model as real widgets, which rebuildRows() has the factory make and sets
 * on their indexes. The delegate only supplies sizes, taken from those widgets. A model reset
 * discards the widgets, so each reload has to be followed by rebuildRows().
 */
#include "orderentry/CartListView.h"

#include "orderentry/CartListModel.h"

#include <QScrollBar>
#include <QStyledItemDelegate>

// Rows are as high as their widget wants at the column's width; the widget paints itself.
class CartListView::RowDelegate final : public QStyledItemDelegate
{
public:
    explicit RowDelegate(CartListView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    { }
    // Left empty so that nothing is drawn beneath the row's widget.
    void paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const override { }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Spacing lies on both sides of a row: a viewport of 400 with spacing 3 leaves 394. The
        // minimum of 1 guards against a viewport that has no width yet.
        const int width = qMax(1, m_view->viewport()->width() - 2 * m_view->spacing());
        const QWidget *w = m_view->indexWidget(index);
        // Until its widget is set, a row takes a provisional height of 48.
        if (!w)
            return QSize(width, 48);
        // Wrapping labels make a card taller as it narrows, so the height is asked for at the real
        // width where the widget supports that.
        const int height = w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
        return QSize(width, qMax(height, w->minimumSizeHint().height()));
    }

private:
    CartListView *m_view;
};

CartListView::CartListView(CartListModel *model, RowFactory factory, QWidget *parent)
    : QListView(parent)
    , m_model(model)
    , m_factory(std::move(factory))
{
    setObjectName(QStringLiteral("cartList"));
    setModel(model);
    setItemDelegate(new RowDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    setSpacing(3);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
}

QWidget *CartListView::rowWidget(int row) const
{
    return indexWidget(m_model->index(row));
}

void CartListView::rebuildRows()
{
    const int scrolled = verticalScrollBar()->value();
    for (int row = 0; row < m_model->rowCount(); ++row)
        setIndexWidget(m_model->index(row), m_factory(*m_model, row));
    // Laid out at once, because the new heights decide the scroll range; setting the old value
    // first could cut it to an outdated range. If the list became shorter, the scroll bar limits
    // the value to its new end.
    doItemsLayout();
    verticalScrollBar()->setValue(scrolled);
}
