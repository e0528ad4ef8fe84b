#pragma once

#include "ui/controls/FlowingLayout.h"

// Lays its widgets out in columns of one width, each next one under the column that ends
// highest, from the reading start (mirrored right to left). Cards of different heights so leave
// no gaps under the short ones. Its height follows from its width, so a scroll area around it
// knows how tall it is; the heights are measured only when the layout is asked for them.
class MasonryLayout : public FlowingLayout
{
public:
    explicit MasonryLayout(QWidget *parent = nullptr, int gap = 8);
    ~MasonryLayout() override;

    // At least one.
    void setColumns(int columns);
    int columns() const { return m_columns; }
    // Puts `w` at `index` of the reading order (the end when out of range).
    void insertWidget(int index, QWidget *w);
    // Moves the item at `from` to `to` of the reading order.
    void moveItem(int from, int to);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *takeAt(int index) override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void invalidate() override;

private:
    int place(const QRect &rect, bool apply) const override;

    int m_columns = 1;
    mutable int m_measuredWidth = -1;
    mutable int m_measuredHeight = 0;
};
