#pragma once

#include "ui/controls/FlowingLayout.h"

// Lays its widgets out in rows as wide as it is given, starting a new row where the next one
// would not fit, from the reading start (mirrored right to left). Its height follows from its
// width, so a scroll area around it knows how tall it is.
class ChipFlowLayout : public FlowingLayout
{
public:
    explicit ChipFlowLayout(QWidget *parent = nullptr, int gap = 3);
    ~ChipFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *takeAt(int index) override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;

private:
    int place(const QRect &rect, bool apply) const override;
};
