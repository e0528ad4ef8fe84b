#pragma once

#include "inventory/EntryState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class AppScope;
class EntryPickChoice;
class QLabel;
class QListView;
class QScrollArea;
class QToolButton;
class ReplyPages;
class VelkoButton;
class VelkoSearch;
class VelkoTextController;

// The page of a stock entry screen over its EntryState: the back bar with the screen's actions,
// and the body of ReplyPages: the spinner, the no-network panel, the failure text, the two panes
// (six parts: the search, then one row per catalogue entry; four parts: the chosen lines, the
// total row where the screen has one, DONE), or nothing for an empty catalogue. The rows are made
// as the page comes to them, two pages ahead of what is in sight (a long category a part at a
// time), so a long catalogue costs what one page of it costs. The search hides the rows it does
// not show; it never makes a row again.
class EntryScreenFrame : public QWidget
{
    Q_OBJECT
public:
    struct Parts {
        QString title;
        QList<QWidget *> actions; // the app bar's, in order
        bool scanStrip = false; // the thin strip behind the search field that says wedge scans count
    };

    // The frame of an item screen: ItemRow per category, StockDialog and AddInvDialog opened on it.
    // With a `screen`, the frame fills it whole, without margins.
    static EntryScreenFrame *make(AppScope &scope, StockEntryState &state, Parts parts, QWidget *screen = nullptr);
    // The frame of a recipe screen: ItemRecipeRow per raw material, ReceipeDialog and AddInvDialog.
    static EntryScreenFrame *make(AppScope &scope, RecipeEntryState &state, Parts parts, QWidget *screen = nullptr);

    // The app-bar control of a supplier or location choice: the pick's name, else its prompt,
    // then the supplier icon; a tap runs the choice's tap. The picker opens on `context`.
    static QToolButton *pickControl(EntryPickChoice &choice, QWidget *context, const QString &name);
    // The picker of `choice` becomes SupplierDialog (suppliers) or LocationDialog (locations) on `context`.
    static void useSupplierDialog(EntryPickChoice &choice, QWidget *context);
    static void useLocationDialog(EntryPickChoice &choice, QWidget *context);

    EntryStateBase &state() const { return m_state; }
    // ReplyPages' page: 0 busy, 1 no network, 2 failure, 3 the panes, 4 empty.
    int bodyIndex() const;
    ReplyPages *body() const { return m_body; }
    VelkoSearch *searchField() const { return m_search; }
    VelkoTextController *searchText() const { return m_searchText; }
    QWidget *scanStrip() const { return m_strip; } // nullptr without one
    QScrollArea *catalogueArea() const { return m_catalogue; }
    // One per catalogue entry, in its order, nullptr until the page comes to it; hidden when the
    // search does not show it.
    const QList<QWidget *> &rows() const { return m_rows; }
    // Items a category row makes at a time.
    static constexpr int ITEMS_AT_ONCE = 20;
    QListView *linesList() const { return m_lines; }
    QLabel *totalValue() const { return m_total; } // nullptr without a total row
    VelkoButton *doneButton() const { return m_done; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void fill(QWidget *screen, EntryScreenFrame *frame);
    using MakeRow = std::function<QWidget *(int entry)>;
    using TapLine = std::function<void(int)>;

    EntryScreenFrame(AppScope &scope, EntryStateBase &state, Parts parts, TapLine tapLine, QWidget *parent);

    void rebuild();
    void fillRows();
    // From the top of the list again: the rows the search shows, as far as they reach.
    void reachFromTop();
    // Rows shown, made or grown until they reach two pages below the scroll position.
    void extendReach();
    QWidget *makeRow(int entry);
    int rowHeight(int entry) const;
    void showTotal();
    void back();

    AppScope &m_scope;
    EntryStateBase &m_state;
    MakeRow m_makeRow;
    ReplyPages *m_body = nullptr;
    VelkoTextController *m_searchText = nullptr;
    VelkoSearch *m_search = nullptr;
    QWidget *m_strip = nullptr;
    QScrollArea *m_catalogue = nullptr;
    QWidget *m_rowsHost = nullptr;
    QList<QWidget *> m_rows;
    QList<int> m_rowHeights; // the least height of each made row
    int m_reachEnd = 0; // the shown entries before it are on the page
    bool m_extending = false;
    QListView *m_lines = nullptr;
    QLabel *m_total = nullptr;
    VelkoButton *m_done = nullptr;
};
