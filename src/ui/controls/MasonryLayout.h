#pragma once

#include <QLayout>
#include <QList>

// Lays its widgets out in columns of one width, each next one under the column that ends
// highest, from the reading start (mirrored right to left). Cards of different heights so leave
// no gaps under the short ones. Its height follows from its width, so a scroll area around it
// knows how tall it is; the heights are measured only when the layout is asked for them.
class MasonryLayout : public QLayout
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
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    // Lays the items out in `rect` (or only measures); the height used.
    int place(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_columns = 1;
    int m_gap;
    mutable int m_measuredWidth = -1;
    mutable int m_measuredHeight = 0;
};
