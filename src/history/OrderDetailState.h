#pragma once

#include "core/Json.h"
#include "history/OrderActionRules.h"
#include "history/OrderDetailRows.h"
#include "orders/Order_DetailPojo.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// One order as the service holds it, loaded by its id, with what can still be done to it. Each
// load counts a generation and only the reply of the latest is taken, so a reload that answers
// late cannot put back an order an action has changed since.
class ServerOrderActions;

class OrderDetailState : public QObject
{
    Q_OBJECT
public:
    // In the order of the pages of ReplyPages, then the screen's own.
    enum class Body {
        Loading,
        NoNetwork,
        Failed, // the failure text: a failed request, or a reply without an order or a message
        Order,
        Message, // a reply without an order that says why
    };

    // `refresh` (may be empty) is what an embedding list runs to reload itself after an action.
    OrderDetailState(QString id, std::function<void()> refresh, QObject *parent = nullptr);

    // Reads the settings, then loads the order.
    QCoro::Task<void> open();
    // The no-network panel's retry: the spinner again, then a new load.
    void retry();
    // After an action changed the order: the embedding list reloads, then the order; the order
    // shown stays until its new reply is there.
    void refreshLayout();
    // What a button or sheet entry asks for: kept in actionsAsked, then run by actions().
    void btnClick(const QString &action);
    // The actions on the order shown; the screen gives it its dialogs and prints.
    ServerOrderActions &actions() const { return *m_actionsRunner; }
    // Whether a re-order reaches the order screen; before open().
    void setReorderToCart(bool on) { m_settings.reorderToCart = on; }
    // The order's lines as new cart lines, handed on through `reordered`; nothing where a
    // re-order reaches no cart.
    void reOrder();

    const QString &id() const { return m_id; }
    Body body() const;
    // The reply's own message, for Body::Message.
    QString message() const;
    // The order of the latest reply, for Body::Order.
    const std::optional<Order_DetailPojo> &order() const { return m_order; }
    const OrderActionRules::Settings &settings() const { return m_settings; }
    OrderActionRules::Offered offered() const;
    OrderDetailRows rows(const QString &currency) const;
    // The bill discount's per cent, 0 when the order has none that reads.
    double billDiscountPercent() const { return m_discountPer; }
    // The actions asked for so far, in order.
    const QStringList &actionsAsked() const { return m_actions; }
    // Loads whose reply has not come back yet.
    int pendingReplies() const { return m_pending; }

signals:
    void changed();
    // The re-order map (ReorderLines::toMap) the screen closes with.
    void reordered(const QVariantMap &map);

private:
    QCoro::Task<void> getData();
    void take(const Json &reply);

    QString m_id;
    std::function<void()> m_refresh;
    ServerOrderActions *m_actionsRunner;
    OrderActionRules::Settings m_settings;
    std::optional<Json> m_reply;
    std::optional<Order_DetailPojo> m_order;
    QString m_rounding;
    double m_discountPer = 0;
    QStringList m_actions;
    int m_generation = 0;
    int m_pending = 0;
};
