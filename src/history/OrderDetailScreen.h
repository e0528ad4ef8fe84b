#pragma once

#include "history/OrderDetailState.h"
#include "history/OrderRouteArgs.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

class AppScope;
class QLabel;
class QToolButton;
class ReplyPages;

// One order as the service holds it: its lines, totals and payments, and the actions it still
// offers in the footer and the action sheet. A screen of its own (route "OrderDetail"), or the
// detail pane of a list, which hands its reload as `refresh`; the pane has no title bar in
// landscape. A re-order closes the detail's route with its map (the list's, when the detail is
// its pane).
class OrderDetailScreen : public QWidget
{
    Q_OBJECT
public:
    // Offers no re-order.
    OrderDetailScreen(AppScope &scope, QString id, std::function<void()> refresh = {}, QWidget *parent = nullptr);
    OrderDetailScreen(
        AppScope &scope, const OrderDetailArgs &args, std::function<void()> refresh = {}, QWidget *parent = nullptr);

    OrderDetailState &state() { return m_state; }
    // The body shown: 0 busy, 1 no network, 2 failure, 3 the order, 4 the reply's message.
    int bodyIndex() const;
    QWidget *titleBar() const { return m_titleBar; }
    // The footer's buttons, in order; none without an order.
    QList<QWidget *> footerButtons() const;
    QToolButton *moreButton() const;
    QLabel *messageLabel() const { return m_message; }
    // Opens the action sheet; a chosen entry goes to btnClick.
    QCoro::Task<void> openBtnSheet();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool titleShown() const;
    void closeWith(const QVariantMap &map);
    void rebuild();
    QWidget *detailUI();
    QWidget *buttonUI();
    // The actions' dialogs over this screen, and the prints installed at start-up.
    void wireActions();

    AppScope &m_scope;
    bool m_embedded;
    OrderDetailState m_state;
    QWidget *m_titleBar = nullptr;
    ReplyPages *m_body = nullptr;
    QWidget *m_orderPage = nullptr;
    QLabel *m_message = nullptr;
};
