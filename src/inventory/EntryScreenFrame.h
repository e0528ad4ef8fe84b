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
// total row where the screen has one, DONE), or nothing for an empty catalogue. The search hides
// the rows it does not show; it never makes them again.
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
    // One per catalogue entry, in its order; hidden when the search does not show it.
    const QList<QWidget *> &rows() const { return m_rows; }
    QListView *linesList() const { return m_lines; }
    QLabel *totalValue() const { return m_total; } // nullptr without a total row
    VelkoButton *doneButton() const { return m_done; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    static void fill(QWidget *screen, EntryScreenFrame *frame);
    using MakeRows = std::function<QList<QWidget *>()>;
    using TapLine = std::function<void(int)>;

    EntryScreenFrame(
        AppScope &scope, EntryStateBase &state, Parts parts, MakeRows makeRows, TapLine tapLine, QWidget *parent);

    void rebuild();
    void fillRows();
    void showRows();
    void showTotal();
    void back();

    AppScope &m_scope;
    EntryStateBase &m_state;
    MakeRows m_makeRows;
    ReplyPages *m_body = nullptr;
    VelkoTextController *m_searchText = nullptr;
    VelkoSearch *m_search = nullptr;
    QWidget *m_strip = nullptr;
    QScrollArea *m_catalogue = nullptr;
    QWidget *m_rowsHost = nullptr;
    QList<QWidget *> m_rows;
    QListView *m_lines = nullptr;
    QLabel *m_total = nullptr;
    VelkoButton *m_done = nullptr;
};
