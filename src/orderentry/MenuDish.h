#pragma once

#include "catalog/DishPojo.h"

#include <QPushButton>
#include <functional>
#include <memory>

class ClockTimer;

// One dish of the menu: its name and price on the tile colour. A tap runs the tap action, a
// press held past the long-press time the long-press action instead.
class MenuDish : public QPushButton
{
    Q_OBJECT
public:
    static constexpr int LONG_PRESS_MS = 500;
    static constexpr int LIST_ROW_HEIGHT = 60;
    using Action = std::function<void(const DishPojo &dish)>;
    // "list" is one row; the grid styles come with the menu panel.
    MenuDish(const DishPojo &dish, int position, Action tap, Action longPress, const QString &listType,
        QWidget *parent = nullptr);

    const DishPojo &dish() const { return m_dish; }
    ~MenuDish() override;
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void buildList();

    DishPojo m_dish;
    int m_position;
    Action m_tap;
    Action m_longPress;
    std::unique_ptr<ClockTimer> m_pressTimer;
    bool m_longPressed = false;
};
