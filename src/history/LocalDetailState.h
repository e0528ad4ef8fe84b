#pragma once

#include "catalog/DishOrderPojo.h"
#include "history/LocalOrderRows.h"
#include "orders/LocalOrderPojo.h"
#include "orders/OfflineOrder.h"
#include "orders/OrderDetailPojo.h"
#include "orders/SendOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What the detail of an order kept on the terminal offers, as it stands.
struct LocalDetailOffers {
    bool refund = false;
    bool upload = false;
    bool bill = false;
    bool kot = false;
};

// One counter order of the outbox, read back from its stored record: its lines, totals and the
// manual upload, the local cancel and the reprints. `callback` (may be empty) is what an embedding
// list runs after an upload or a cancel.
class LocalOrderDetailState : public QObject
{
    Q_OBJECT
public:
    LocalOrderDetailState(LocalOrderPojo row, std::function<void()> callback, QObject *parent = nullptr);

    const LocalOrderPojo &row() const { return m_row; }
    // None when the stored record does not read: the detail then says so and offers nothing.
    const std::optional<SendOrderPojo> &record() const { return m_record; }
    const QList<OrderDetailPojo> &lines() const { return m_lines; }
    // The order status, "3" when the record has none.
    QString status() const;
    LocalOrderRows rows(const QString &currency) const;
    LocalDetailOffers offers() const;
    // The kitchen tickets' category list; empty without lines.
    QString categoryIds() const;
    // The loyalty posts of this order that the services refused, with their texts.
    QStringList loyaltyRefusals() const;
    // The loyalty posts of this order that wait for an answer; the upload sends them.
    QStringList loyaltyWaiting() const;

    // The row read again from the store, as after a cancel.
    void refreshOrder();
    // Posts the record by hand (the caller has asked for the go-ahead), then the order's loyalty
    // posts that wait; an order already on the service sends only those. `context` shows the
    // spinner and the messages.
    QCoro::Task<void> upload(QObject *context);
    // Marks the order cancelled on the terminal while it is still unsent (the caller has asked
    // for the go-ahead and the PIN); "order_already_upload" otherwise.
    void cancel();

signals:
    void changed();

private:
    void getDetail();

    LocalOrderPojo m_row;
    std::function<void()> m_callback;
    std::optional<SendOrderPojo> m_record;
    QList<OrderDetailPojo> m_lines;
    QString m_rounding;
    bool m_kotRestricted = false;
    bool m_billRestricted = false;
    bool m_dorven = false;
};

// One finished or cancelled table order: its table, sitting, lines and totals, the manual
// upload and the reprints.
class OfflineOrderDetailState : public QObject
{
    Q_OBJECT
public:
    OfflineOrderDetailState(OfflineOrder row, std::function<void()> callback, QObject *parent = nullptr);

    // Reads the header, the table's name and the lines.
    void getData();
    bool read() const { return m_read; }
    // The header or its lines do not read: the detail says so and offers nothing.
    bool unreadable() const { return m_read && (!m_header || !m_lines); }
    const std::optional<SendOrderPojo> &header() const { return m_header; }
    QList<DishOrderPojo> lines() const { return m_lines.value_or(QList<DishOrderPojo>()); }
    const QString &tableName() const { return m_tableName; }
    QString sitting() const;
    QString status() const;
    LocalOrderRows rows(const QString &currency) const;
    LocalDetailOffers offers() const;
    QString categoryIds() const;
    QStringList loyaltyRefusals() const;
    QStringList loyaltyWaiting() const;

    // As the counter order's upload: the order, then its loyalty posts that wait.
    QCoro::Task<void> upload(QObject *context);
    // The outgoing record, as the bill reprint prints it; none when the order no longer qualifies.
    std::optional<SendOrderPojo> sendData() const;

signals:
    void changed();

private:
    OfflineOrder m_row;
    std::function<void()> m_callback;
    bool m_read = false;
    std::optional<SendOrderPojo> m_header;
    std::optional<QList<DishOrderPojo>> m_lines;
    QString m_tableName;
    QString m_rounding;
    bool m_kotRestricted = false;
    bool m_billRestricted = false;
};
