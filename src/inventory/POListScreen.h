#pragma once

#include "inventory/POListState.h"
#include "ui/controls/DateRangeBar.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class ListDetailFrame;
class QLabel;
class QListView;
class QPushButton;
class ReplyPages;
class VelkoButton;
class VelkoIconField;

// The outlet's purchase orders by status and dates (route "POList"). A tap opens an order: its
// own page in portrait, the pane beside the list in landscape, made anew a moment after each tap.
class POListScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int paneDelayMs = 100;

    explicit POListScreen(AppScope &scope, QWidget *parent = nullptr);

    POListState &state() { return m_state; }
    // 1 no network, 2 failure, 3 the filters and the list.
    int bodyIndex() const;
    ListDetailFrame *frame() const { return m_frame; }
    QPushButton *statusBar() const { return m_statusBar; }
    QLabel *statusChosen() const { return m_statusChosen; }
    VelkoIconField *startField() const { return m_days.start; }
    VelkoIconField *endField() const { return m_days.end; }
    VelkoButton *searchButton() const { return m_search; }
    QWidget *busy() const { return m_busy; }
    QListView *list() const { return m_list; }

    QCoro::Task<void> chooseStatus();
    QCoro::Task<void> selectDate(bool start);
    void openRow(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();

    AppScope &m_scope;
    POListState m_state;
    ReplyPages *m_body = nullptr;
    ListDetailFrame *m_frame = nullptr;
    QPushButton *m_statusBar = nullptr;
    QLabel *m_statusChosen = nullptr;
    DateRangeBar::DayFields m_days;
    VelkoButton *m_search = nullptr;
    QWidget *m_busy = nullptr;
    QListView *m_list = nullptr;
};
