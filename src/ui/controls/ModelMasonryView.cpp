/*
 * Mirrors the top-level rows of a model in two lists, m_widgets and the items of m_layout, which
 * must keep the same order. The model's signals lead to the row methods, which change both lists
 * at the same index, so a row number means the same widget in either. New widgets come from the
 * delegate's `create`, and old ones leave through dropWidget().
 */
#include "ui/controls/ModelMasonryView.h"

#include "ui/controls/MasonryLayout.h"

#include <QAbstractItemModel>

ModelMasonryView::ModelMasonryView(QAbstractItemModel *model, Delegate delegate, QWidget *parent, int gap)
    : QWidget(parent)
    , m_model(model)
    , m_delegate(std::move(delegate))
    , m_layout(new MasonryLayout(this, gap))
{
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent, int first, int last) {
        if (!parent.isValid())
            insertRows(first, last);
    });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &parent, int first, int last) {
        if (!parent.isValid())
            removeRows(first, last);
    });
    connect(model, &QAbstractItemModel::rowsMoved, this,
        [this](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
            // Rows first..last now stand before the old row `to`.
            for (int i = 0; i <= last - first; ++i) {
                // Moving down, each step shifts the rest of the block up to `first`: with A B C D
                // and rows 0..1 moved before 4, two moves from 0 to 3 give B C D A, then C D A B.
                // Moving up, source and target both advance: rows 2..3 moved before 0 are moves 2
                // to 0 and 3 to 1, again giving C D A B.
                if (to > last)
                    moveRow(first, to - 1);
                else
                    moveRow(first + i, to + i);
            }
        });
    connect(model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex &top, const QModelIndex &bottom, const QList<int> &roles) {
            changeRows(top.row(), bottom.row(), roles);
        });
    connect(model, &QAbstractItemModel::modelReset, this, &ModelMasonryView::resetRows);
    // A layout change may reorder rows anywhere, so it is handled like a reset and makes every
    // widget again.
    connect(model, &QAbstractItemModel::layoutChanged, this, &ModelMasonryView::resetRows);
    // Rows the model already holds send no insert signal, so they get their widgets here.
    resetRows();
}

void ModelMasonryView::setColumns(int columns)
{
    m_layout->setColumns(columns);
}

int ModelMasonryView::columns() const
{
    return m_layout->columns();
}

QWidget *ModelMasonryView::widgetAt(int row) const
{
    return m_widgets.value(row);
}

void ModelMasonryView::dropWidget(QWidget *w)
{
    // A tap on it may be what changed the model.
    w->hide();
    w->deleteLater();
}

void ModelMasonryView::insertRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        QWidget *w = m_delegate.create(m_model->index(row, 0));
        m_widgets.insert(row, w);
        m_layout->insertWidget(row, w);
        w->show();
    }
}

void ModelMasonryView::removeRows(int first, int last)
{
    // Going from the last row down keeps the numbers of the rows still to be removed valid.
    for (int row = last; row >= first && row < m_widgets.size(); --row) {
        // This deletes only the layout's item; the widget it wrapped stays alive for dropWidget().
        delete m_layout->takeAt(row);
        dropWidget(m_widgets.takeAt(row));
    }
}

void ModelMasonryView::moveRow(int from, int to)
{
    if (from < 0 || from >= m_widgets.size() || to < 0 || to >= m_widgets.size())
        return;
    m_widgets.move(from, to);
    m_layout->moveItem(from, to);
}

void ModelMasonryView::changeRows(int first, int last, const QList<int> &roles)
{
    for (int row = first; row <= last && row < m_widgets.size(); ++row) {
        if (!m_delegate.update || !m_delegate.update(m_widgets[row], m_model->index(row, 0), roles))
            replaceRow(row);
    }
}

void ModelMasonryView::replaceRow(int row)
{
    // The new widget is made while the old one is still in place. The entry is then overwritten
    // rather than removed, so the row numbers in changeRows() stay valid.
    QWidget *w = m_delegate.create(m_model->index(row, 0));
    delete m_layout->takeAt(row);
    dropWidget(m_widgets[row]);
    m_widgets[row] = w;
    m_layout->insertWidget(row, w);
    w->show();
}

void ModelMasonryView::resetRows()
{
    while (!m_widgets.isEmpty()) {
        delete m_layout->takeAt(0);
        dropWidget(m_widgets.takeFirst());
    }
    // An empty model gives a last row of -1, and the loop in insertRows() does not run.
    if (m_model)
        insertRows(0, m_model->rowCount() - 1);
}
