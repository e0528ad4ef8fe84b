#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class KDSOrder;
class KitchenScreenState;
class QToolButton;
class ReplyPages;
class ScreenWatch;
class VelkoSearch;
class VelkoTextController;

// The cloud kitchen: the service's not-served orders as cards, searched by token, served a line or
// an order at a time, fetched again every minute. Back and the sign-out picture ask to sign out.
class KitchenScreen : public QWidget
{
    Q_OBJECT
public:
    explicit KitchenScreen(AppScope &scope, QWidget *parent = nullptr);
    ~KitchenScreen() override;

    KitchenScreenState &state() const { return *m_state; }
    ReplyPages *body() const { return m_body; }
    KDSOrder *grid() const { return m_grid; }
    VelkoSearch *searchField() const { return m_search; }
    QToolButton *historyButton() const { return m_history; }
    QToolButton *syncButton() const { return m_sync; }
    QToolButton *logoutButton() const { return m_logout; }
    QCoro::Task<void> logoutClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void rebuild();

    AppScope &m_scope;
    KitchenScreenState *m_state;
    VelkoTextController *m_searchText;
    ScreenWatch *m_watch;
    QToolButton *m_history;
    QToolButton *m_sync;
    QToolButton *m_logout;
    ReplyPages *m_body;
    VelkoSearch *m_search;
    KDSOrder *m_grid;
    bool m_asking = false;
};
