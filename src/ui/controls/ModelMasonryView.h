#pragma once

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QWidget>
#include <functional>

class MasonryLayout;
class QAbstractItemModel;

// One widget per row of a list model, laid out by MasonryLayout. The widgets follow the model's
// own signals: an inserted row gets a new widget, a removed one loses its widget, a moved one
// moves its widget, and a changed row is brought up to date in place where the delegate can, so
// the widgets of the other rows stay as they are. Only a model reset makes every widget again.
class ModelMasonryView : public QWidget
{
public:
    struct Delegate {
        std::function<QWidget *(const QModelIndex &)> create;
        // Brings the row's widget up to date with the changed roles (empty: any); false to have it
        // made again. None: every change makes the widget again.
        std::function<bool(QWidget *, const QModelIndex &, const QList<int> &roles)> update;
    };

    ModelMasonryView(QAbstractItemModel *model, Delegate delegate, QWidget *parent = nullptr, int gap = 8);

    void setColumns(int columns);
    int columns() const;
    // The widget of `row`, in the model's order; nullptr out of range.
    QWidget *widgetAt(int row) const;
    int count() const { return int(m_widgets.size()); }

private:
    void insertRows(int first, int last);
    void removeRows(int first, int last);
    void moveRow(int from, int to);
    void changeRows(int first, int last, const QList<int> &roles);
    void resetRows();
    void replaceRow(int row);
    static void dropWidget(QWidget *w);

    QPointer<QAbstractItemModel> m_model;
    Delegate m_delegate;
    MasonryLayout *m_layout;
    QList<QWidget *> m_widgets;
};
