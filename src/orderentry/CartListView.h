#pragma once

#include <QListView>
#include <functional>

class CartListModel;

// The cart list: one scrolling column over CartListModel whose rows are widgets made by the
// given factory (the rows themselves do not scroll; the column does).
class CartListView : public QListView
{
    Q_OBJECT
public:
    // Makes the widget of a row; the view owns it.
    using RowFactory = std::function<QWidget *(const CartListModel &model, int row)>;
    CartListView(CartListModel *model, RowFactory factory, QWidget *parent = nullptr);

    // The rows made again after the model was reloaded, keeping the scroll position.
    void rebuildRows();
    QWidget *rowWidget(int row) const;

private:
    class RowDelegate;
    CartListModel *m_model;
    RowFactory m_factory;
};
