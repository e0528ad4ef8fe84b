#pragma once

#include <QLayout>
#include <QList>

// What the chip rows and the card columns share: a layout over its own list of items, with no
// margins of its own, whose height follows from its width (so a scroll area around it knows how
// tall it is). A layout places its items in place().
class FlowingLayout : public QLayout
{
public:
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    void setGeometry(const QRect &rect) override;

protected:
    FlowingLayout(QWidget *parent, int gap);

    // Lays the items out in `rect` (or only measures); the height used.
    virtual int place(const QRect &rect, bool apply) const = 0;

    QList<QLayoutItem *> m_items;
    int m_gap;
};
