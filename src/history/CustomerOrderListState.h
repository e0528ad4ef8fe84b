#pragma once

#include "core/Json.h"
#include "core/LatestLoad.h"
#include "history/OrderRowsModel.h"
#include "orders/CustOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// One customer's orders as the service holds them, the whole reply at once. Each load counts a
// generation and only the reply of the latest is taken.
class CustomerOrderListState : public QObject
{
    Q_OBJECT
public:
    // In the order of the pages of ReplyPages, then the screen's own.
    enum class Body { Busy, NoNetwork, Failed, List };

    explicit CustomerOrderListState(QString custId, QObject *parent = nullptr);

    // The first load, and every reload: a detail changed an order, or the retry.
    void reload();

    Body body() const;
    const QList<CustOrderPojo> &orders() const { return m_orders; }
    OrderRowsModel &model() { return m_model; }
    int pendingReplies() const { return m_pending; }

    static OrderListModel::RowTexts texts(const CustOrderPojo &order);
    // What is still due of a partly paid order with exactly one payment recorded; empty otherwise.
    static QString amountDue(const CustOrderPojo &order);

signals:
    void changed();

private:
    QCoro::Task<void> getData();

    const QString m_custId;
    std::optional<Json> m_reply;
    QList<CustOrderPojo> m_orders;
    OrderRowsModel m_model;
    LatestLoad m_load;
    int m_pending = 0;
};
