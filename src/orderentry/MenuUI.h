#pragma once

#include <QPointer>
#include <QWidget>

class MenuCuisineDish;
class MenuUIState;
class PlaceOrder;
class QBoxLayout;
class QButtonGroup;
class QScrollArea;
class QStackedWidget;

// The menu panel of the order screen: the categories as tabs ("horizontal": a strip above the
// dishes; any other layout: a column of a quarter of the width beside them) and the dish area of
// the selected category. One lives with the order screen, through every change of its shape.
class MenuUI : public QWidget
{
    Q_OBJECT
public:
    explicit MenuUI(PlaceOrder &screen, QWidget *parent = nullptr);
    ~MenuUI() override;
    // Puts the panel into the menu area of every order screen made from now on.
    static void install();
    // The live panel's state, reached by the order screen; none while no panel is shown.
    static MenuUIState *globalKey();

    MenuUIState &state() const { return *m_state; }
    MenuCuisineDish *dishArea() const { return m_dishArea; }
    QList<QWidget *> tabs() const { return m_tabs; }

private:
    void rebuild();
    void menuUI();
    void rebuildTabs();
    void styleTabs();

    static inline QPointer<MenuUIState> s_globalKey;
    PlaceOrder &m_screen;
    MenuUIState *m_state = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_layoutPage = nullptr;
    QBoxLayout *m_layout = nullptr;
    QScrollArea *m_tabArea = nullptr;
    QStackedWidget *m_dishStack = nullptr;
    QWidget *m_dishBusy = nullptr;
    MenuCuisineDish *m_dishArea = nullptr;
    QList<QWidget *> m_tabs;
    QString m_builtFor; // the menu layout the tabs were laid out for
    QString m_tabsFor; // the categories and selection the tabs show
    int m_styledFor = -1;
};
