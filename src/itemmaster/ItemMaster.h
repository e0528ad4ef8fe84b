#pragma once

#include "itemmaster/ItemMasterState.h"
#include "ui/controls/MenuPaneSplit.h"

#include <QList>
#include <QWidget>

class AppScope;
class QBoxLayout;
class QStackedWidget;
class QVBoxLayout;
class ScreenWatch;
class VelkoButton;

// The item master's menu. In portrait it fills the screen and a row opens its route as a page; in
// landscape the menu stands beside a detail pane that shows the chosen row's screen (without its
// title bar). An outlet without a catalogue is offered demonstration data under the menu.
class ItemMaster : public QWidget
{
    Q_OBJECT
public:
    explicit ItemMaster(AppScope &scope, QWidget *parent = nullptr);
    ~ItemMaster() override;

    ItemMasterState &state() { return m_state; }
    // The menu rows, in menu order; each row's objectName is its route.
    const QList<QWidget *> &rows() const { return m_rows; }
    VelkoButton *demoButton() const { return m_demo; }
    // The screen in the detail pane; nullptr before a row was chosen.
    QWidget *detail() const { return m_split->detail(); }
    QWidget *pane() const { return m_split->pane(); }
    bool isLandscape() const { return m_landscape; }
    // The screen of a route as the pane shows it; an empty page for one not built yet.
    static QWidget *paneScreen(AppScope &scope, const QString &route);

private:
    void rebuild();
    void tapped(const QString &route);
    void turn(bool landscape);

    AppScope &m_scope;
    ItemMasterState m_state;
    ScreenWatch *m_watch = nullptr;
    bool m_landscape = false;
    QVBoxLayout *m_menu = nullptr;
    QList<QWidget *> m_rows;
    VelkoButton *m_demo = nullptr;
    MenuPaneSplit *m_split = nullptr;
};
