#pragma once

#include "ui/controls/ListDetailFrame.h"
#include "printing/KitchenPrintOrderDetailScreen.h"
#include "printing/KotListModel.h"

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
    static constexpr int reselectDelayMs = ListDetailFrame::reselectDelayMs;

    explicit KitchenPrintOrderListScreen(AppScope &scope, QWidget *parent = nullptr);

    const KotListModel &model() const { return m_model; }
    QListView *list() const { return m_list; }
    // The pane's ticket in landscape; null before the first tap and in portrait.
    KitchenPrintOrderDetailScreen *detailPane() const;
    bool isLandscape() const { return m_frame->isLandscape(); }

private:
    void open(int row);

    AppScope &m_scope;
    KotListModel m_model;
    QStackedWidget *m_body = nullptr;
    ListDetailFrame *m_frame = nullptr;
    QListView *m_list = nullptr;
};
