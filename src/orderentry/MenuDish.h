#pragma once

#include "catalog/DishPojo.h"

#include <QColor>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <memory>

class ClockTimer;

// One dish of the menu: its name and price on the tile colour, as a list row ("list"), a grid
// tile ("grid") or a grid tile under the dish's picture ("gridImg"). A tap runs the tap action, a
// press held past the long-press time the long-press action instead.
class MenuDish : public QPushButton
{
    Q_OBJECT
public:
    static constexpr int LONG_PRESS_MS = 500;
    static constexpr int LIST_ROW_HEIGHT = 60;
    using Action = std::function<void(const DishPojo &dish)>;
    static inline const QString LIST = QStringLiteral("list");
    static inline const QString GRID_IMG = QStringLiteral("gridImg");
    // "list" is one row; any other value a grid tile, with the picture for "gridImg".
    MenuDish(const DishPojo &dish, int position, Action tap, Action longPress, const QString &listType,
        QWidget *parent = nullptr);

    const DishPojo &dish() const { return m_dish; }
    ~MenuDish() override;
    QSize sizeHint() const override;
    // The price as the tile shows it and the tile's colour.
    QString priceText() const { return m_priceText; }
    QColor tileColor() const { return m_tileColor; }

    // A grid tile's name set in a box: the lines and the pixel size of its bold font.
    struct NameFit {
        QStringList lines;
        int px = 0;
    };
    static NameFit fitName(const QString &text, int maxLines, QSize box);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    class NameText;
    void readLook();
    void buildList();
    void buildGrid(bool withPicture);

    DishPojo m_dish;
    int m_position;
    Action m_tap;
    Action m_longPress;
    std::unique_ptr<ClockTimer> m_pressTimer;
    bool m_longPressed = false;
    bool m_list = true;
    QString m_priceText;
    QColor m_tileColor;
    QColor m_ink;
};
