#pragma once

#include "inventory/InvTapRow.h"
#include "inventory/ReceipeStockPojo.h"

class QHBoxLayout;
class QLabel;
class ScreenWatch;

// One recipe raw material with its stock. Upright, the name takes six tenths of the width and the
// stock four; on a wide screen the name takes what the stock leaves.
class ItemRecipeRow : public InvTapRow
{
    Q_OBJECT
public:
    ItemRecipeRow(const ReceipeStockPojo &material, std::function<void()> onTap, QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_name; }
    QLabel *stockLabel() const { return m_stock; }
    bool isPortrait() const { return m_portrait; }

private:
    void fitScreen(QSize screen);

    QHBoxLayout *m_row;
    QLabel *m_name;
    QLabel *m_stock;
    ScreenWatch *m_watch = nullptr;
    bool m_portrait = true;
};
