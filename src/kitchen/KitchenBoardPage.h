#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>

class KDSLocalOrder;
class KitchenBoardState;
class QHBoxLayout;
class QLabel;
class VelkoTextController;
class velkoDropDown;
class VelkoSearch;

// The page of a kitchen display under its title bar: the category field and the token search side
// by side, the chosen categories' names, the tab chips of the view and the order board. The same
// page serves the server terminal's display and a remote one; the state decides what it shows.
class KitchenBoardPage : public QWidget
{
    Q_OBJECT
public:
    // `state` outlives the page (the screen owns both).
    explicit KitchenBoardPage(KitchenBoardState &state, QWidget *parent = nullptr);

    KDSLocalOrder *board() const { return m_board; }
    QList<QWidget *> tabChips() const { return m_chips; }
    velkoDropDown *categoryField() const { return m_category; }
    VelkoSearch *searchField() const { return m_search; }
    QLabel *categoryNames() const { return m_names; }

    // Draws the state again, laid out for a portrait or landscape window.
    void rebuild(bool portrait);
    bool hasTabs() const { return !m_chips.isEmpty(); }

private:
    void statusTabs();
    QCoro::Task<void> chooseCategory();

    KitchenBoardState &m_state;
    VelkoTextController *m_categoryText;
    VelkoTextController *m_searchText;
    velkoDropDown *m_category;
    VelkoSearch *m_search;
    QLabel *m_names;
    QHBoxLayout *m_chipRow;
    QList<QWidget *> m_chips;
    QStringList m_drawnTabs; // the chosen tab, then each tab and its label, as the chips show them
    KDSLocalOrder *m_board;
};
