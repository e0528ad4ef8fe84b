#pragma once

#include <QWidget>

class AppScope;
class KDSOrder;
class KitchenOrderHistoryState;
class ReplyPages;
class ScreenWatch;

// The cloud kitchen's served orders, in the same cards, with no search and no buttons.
class KitchenOrderHistory : public QWidget
{
    Q_OBJECT
public:
    explicit KitchenOrderHistory(AppScope &scope, QWidget *parent = nullptr);
    ~KitchenOrderHistory() override;

    KitchenOrderHistoryState &state() const { return *m_state; }
    ReplyPages *body() const { return m_body; }
    KDSOrder *grid() const { return m_grid; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void rebuild();
    void back();

    AppScope &m_scope;
    KitchenOrderHistoryState *m_state;
    ScreenWatch *m_watch;
    ReplyPages *m_body;
    KDSOrder *m_grid;
};
