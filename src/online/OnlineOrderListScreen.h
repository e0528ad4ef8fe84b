#pragma once

#include "online/ServerOrderListPage.h"

class AppScope;
class ModelMasonryView;
class OnlineOrderListModel;
class QModelIndex;

// The orders the service holds as cards, page by page, under the chips of the filters current,
// history and advance. A tap opens the order's detail: a page of its own in portrait, the pane
// beside the list (7 to 3) in landscape. The refresh button and F5 reload page 1; reaching the
// end of the list asks the next page.
class OnlineOrderListScreen : public ServerOrderListPage
{
    Q_OBJECT
public:
    OnlineOrderListScreen(AppScope &scope, WaiterService *server, QWidget *parent = nullptr);
    ~OnlineOrderListScreen() override;

    // The cards, one per order in the list's order.
    ModelMasonryView *cards() const { return m_cards; }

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
    void fillList() override;
    void turned() override;

private:
    void layOutCards();
    QWidget *card(const QModelIndex &index);
    bool updateCard(QWidget *card, const QModelIndex &index, const QList<int> &roles);
    QWidget *stepper(const QString &orderId);
    QCoro::Task<void> typeMinutes(QString orderId);

    QWidget *m_listPage = nullptr;
    OnlineOrderListModel *m_model = nullptr;
    ModelMasonryView *m_cards = nullptr;
};
