#pragma once

#include "inventory/TransferState.h"

#include <QList>
#include <QWidget>
#include <memory>

class AppScope;
class BarcodeKeyboardListener;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ReplyPages;
class TransferItemRow;
class TransferItemRowUI;
class VelkoButton;
class VelkoSearch;
class VelkoTextController;

// The page both transfer screens are: the outlet bar over the item list (left, six tenths) and
// the chosen lines with their total and DONE (right, four tenths).
class TransferScreen : public QWidget
{
    Q_OBJECT
public:
    TransferState &state() { return m_state; }
    // 0 busy, 1 no network, 2 failure, 3 the outlet bar and the panes.
    int bodyIndex() const;
    QWidget *outletBar() const { return m_outletBar; }
    QLabel *outletName() const { return m_outletName; }
    QWidget *panes() const { return m_panes; }
    VelkoSearch *search() const { return m_search; }
    QLabel *scanStrip() const { return m_scanStrip; } // nullptr on the recipe screen
    const QList<TransferItemRowUI *> &itemRows() const { return m_itemRows; }
    const QList<TransferItemRow *> &lineRows() const { return m_lineRows; }
    QLabel *totalLabel() const { return m_total; }
    VelkoButton *doneButton() const { return m_done; }

protected:
    TransferScreen(TransferState::Kind kind, AppScope &scope, QWidget *parent);
    ~TransferScreen() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildOutletBar();
    QWidget *buildPanes();
    void rebuild();
    void fillItems();
    void fillLines();
    void back();
    void restart();
    void scanned(const QString &code);
    QCoro::Task<bool> askRemoveLines();

    AppScope &m_scope;
    TransferState m_state;
    ReplyPages *m_body = nullptr;
    QWidget *m_outletBar = nullptr;
    QLabel *m_outletName = nullptr;
    QWidget *m_panes = nullptr;
    QLabel *m_scanStrip = nullptr;
    VelkoTextController *m_searchText = nullptr;
    VelkoSearch *m_search = nullptr;
    QScrollArea *m_itemScroll = nullptr;
    QVBoxLayout *m_itemList = nullptr;
    QVBoxLayout *m_lineList = nullptr;
    QLabel *m_total = nullptr;
    QVBoxLayout *m_totalBox = nullptr;
    VelkoButton *m_done = nullptr;
    QList<TransferItemRowUI *> m_itemRows;
    QList<TransferItemRow *> m_lineRows;
    int m_shownItems = -1;
    bool m_leaving = false;
    std::unique_ptr<BarcodeKeyboardListener> m_scanner;
};

// Inventory items to another outlet (route "TransferStock"), also by a wedge scan.
class TransferStockScreen : public TransferScreen
{
    Q_OBJECT
public:
    explicit TransferStockScreen(AppScope &scope, QWidget *parent = nullptr);
};

// Recipe raw materials to another outlet (route "TransferRecipe").
class TransferRecipeScreen : public TransferScreen
{
    Q_OBJECT
public:
    explicit TransferRecipeScreen(AppScope &scope, QWidget *parent = nullptr);
};
