#pragma once

#include "online/DeliveryDetailScreenState.h"

#include <QWidget>

class AppScope;
class QLabel;
class QToolButton;
class ReplyPages;

// One order the service holds, fetched afresh: header, lines and totals, customer and rider,
// the preparation minutes of a pending UrbanPiper order and the actions of its state. A page of
// its own in portrait (route "DeliveryDetail"), the pane beside a list in landscape, where it has
// no title bar and "update_order" closes the list itself.
class DeliveryDetailScreen : public QWidget
{
    Q_OBJECT
public:
    // `pane`: shown beside a list rather than pushed.
    DeliveryDetailScreen(AppScope &scope, DeliveryDetailArgs args, bool pane = false, QWidget *parent = nullptr);

    DeliveryDetailScreenState &state() { return *m_state; }
    // The page shown: ReplyPages' Busy, NoNetwork, Failed, then the order.
    int bodyIndex() const;
    QWidget *titleBar() const { return m_titleBar; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool titleShown() const;
    void closeWith(const QString &result);
    void rebuild();
    void showMinutes();
    QWidget *detailUI();
    QWidget *headerCard(const DeliveryDetailRows &rows);
    QWidget *customerCard(const DeliveryDetailRows &rows);
    QWidget *preparationBar();
    QWidget *buttonUI(const DeliveryDetailRows &rows);
    QWidget *buttonRow(const QList<DeliveryDetailRows::Button> &buttons, const QColor &fill);

    AppScope &m_scope;
    bool m_pane;
    DeliveryDetailScreenState *m_state;
    QWidget *m_titleBar = nullptr;
    ReplyPages *m_body = nullptr;
    QWidget *m_orderPage = nullptr;
};
