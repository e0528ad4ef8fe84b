#pragma once

#include "catalog/DishPojo.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class DishTileView;
class ItemPunchHelper;
class MenuCuisineDishState;
class PlaceOrderState;
class QLabel;
class QStackedWidget;

// The dish area of the menu panel for one category: its dishes as tiles, read page by page as the
// cashier scrolls. A tap punches the dish; a long press shows a stock-tracked dish's stock.
class MenuCuisineDish : public QWidget
{
    Q_OBJECT
public:
    // `context` is the screen the punch's dialogs open over.
    MenuCuisineDish(const QString &cuisineId, PlaceOrderState *screen, QWidget *context, QWidget *parent = nullptr);
    ~MenuCuisineDish() override;

    MenuCuisineDishState &state() const { return *m_state; }
    DishTileView *view() const { return m_view; }
    QLabel *message() const { return m_message; }
    // The grid follows the screen's columns and shape.
    void relayout();
    // The tile style the screen's settings ask for ("grid" when unset), and the one shown.
    static QString listTypeOf(const PlaceOrderState *screen);
    const QString &listType() const { return m_listType; }

private:
    QWidget *dishUI(int position);
    void rebuild();
    void onScroll();

    QPointer<PlaceOrderState> m_screen;
    QPointer<QWidget> m_context;
    MenuCuisineDishState *m_state = nullptr;
    std::shared_ptr<ItemPunchHelper> m_punch; // one for every tap of this dish area
    QStackedWidget *m_pages = nullptr;
    QLabel *m_message = nullptr;
    DishTileView *m_view = nullptr;
    QString m_listType;
    bool m_portrait = true;
};
