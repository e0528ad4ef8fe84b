#pragma once

#include "online/OnlineOrderListScreenState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class ModelMasonryView;
class OnlineOrderListModel;
class QLabel;
class QModelIndex;
class QPushButton;
class ListPager;
class QScrollArea;
class QToolButton;
class ReplyPages;

// The orders the service holds as cards, page by page, under the chips of the filters current,
// history and advance. A tap opens the order's detail: a page of its own in portrait, the pane
// beside the list (7 to 3) in landscape. The refresh button and F5 reload page 1; reaching the
// end of the list asks the next page.
class OnlineOrderListScreen : public QWidget
{
    Q_OBJECT
public:
    OnlineOrderListScreen(AppScope &scope, WaiterService *server, QWidget *parent = nullptr);
    ~OnlineOrderListScreen() override;

    OnlineOrderListScreenState &state() { return *m_state; }
    // The page shown: ReplyPages' Busy, NoNetwork, Failed, then the list.
    int bodyIndex() const;
    QScrollArea *listArea() const { return m_scroll; }
    // The cards, one per order in the list's order.
    ModelMasonryView *cards() const { return m_cards; }
    QWidget *pane() const { return m_pane; }

    // The texts a card shows of an order beside its lines.
    struct CardTexts {
        QString orderNo; // with the channel order number on a second line for the platforms
        QString amount; // the currency text, then the grand total
        QString channel; // "" when none
        QString status;
        QString otp; // "" when none
        QStringList lines; // at most three
        QString more; // "+n Items", "" for three lines or fewer
    };
    static CardTexts cardTexts(const Order_DetailPojo &order, const QString &currency);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool landscape() const;
    void rebuild();
    void layOutCards();
    void showPane();
    QWidget *card(const QModelIndex &index);
    bool updateCard(QWidget *card, const QModelIndex &index, const QList<int> &roles);
    QWidget *stepper(const QString &orderId);
    QCoro::Task<void> openDetail(Order_DetailPojo order);
    QCoro::Task<void> typeMinutes(QString orderId);
    QCoro::Task<void> pickDate();
    void endReached();

    AppScope &m_scope;
    OnlineOrderListScreenState *m_state;
    QToolButton *m_filterButton = nullptr;
    ReplyPages *m_body = nullptr;
    QWidget *m_listPage = nullptr;
    QWidget *m_chips = nullptr;
    QWidget *m_dateField = nullptr;
    QScrollArea *m_scroll = nullptr;
    ListPager *m_pager = nullptr;
    OnlineOrderListModel *m_model = nullptr;
    ModelMasonryView *m_cards = nullptr;
    QWidget *m_pane = nullptr;
    QWidget *m_paneHolder = nullptr;
    bool m_wasLandscape = false;
};
