#pragma once

#include "printing/KitchenPrintOrderDetailScreen.h"
#include "printing/KotListModel.h"

#include <QPointer>
#include <QWidget>

class AppScope;
class QListView;
class QStackedWidget;

// The KOT log: every stored kitchen ticket, newest last. In portrait a tap opens the ticket; in
// landscape the ticket shows in a pane beside the list.
class KitchenPrintOrderListScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int reselectDelayMs = 5;

    explicit KitchenPrintOrderListScreen(AppScope &scope, QWidget *parent = nullptr);

    const KotListModel &model() const { return m_model; }
    QListView *list() const { return m_list; }
    // The pane's ticket in landscape; null before the first tap and in portrait.
    KitchenPrintOrderDetailScreen *detailPane() const { return m_detail; }
    bool isLandscape() const { return width() > height(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutBody();
    void open(int row);
    QCoro::Task<void> select(int row);

    AppScope &m_scope;
    KotListModel m_model;
    QStackedWidget *m_body = nullptr;
    QWidget *m_split = nullptr;
    QWidget *m_paneHost = nullptr;
    QListView *m_list = nullptr;
    QPointer<KitchenPrintOrderDetailScreen> m_detail;
    int m_tap = 0;
    bool m_landscape = false;
};
