#pragma once

#include "core/Json.h"
#include "inventory/POModels.h"
#include "inventory/POPojo.h"
#include "inventory/StockWriteOutcome.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// One purchase order and, while it waits for the outlet, the acceptance of its dispatched lines:
// one typed quantity per line, never above what was dispatched; the rest counts as rejected.
class PODetailState : public QObject
{
    Q_OBJECT
public:
    enum class Body { Busy, Order };

    // `onAccepted` runs after each acceptance the service took (the list beside the detail reads
    // itself again).
    explicit PODetailState(QString purchaseOrderId, std::function<void()> onAccepted = {}, QObject *parent = nullptr);

    // The first read; an acceptance reads the order again.
    void load();

    Body body() const { return m_order ? Body::Order : Body::Busy; }
    const std::optional<POPojo> &order() const { return m_order; }
    bool showsAcceptForm() const { return m_order && m_order->showsAcceptForm(); }
    // The read-only lines of an order that waits for nothing.
    POLinesModel &lines() { return m_lines; }

    const QList<PurchaseDetails> &dispatchLines() const { return m_dispatch; }
    // Counts each new set of dispatched lines: the accept fields are made again, empty.
    int dispatchVersion() const { return m_dispatchVersion; }
    QString acceptedText(int row) const { return m_accepted.value(row); }
    // A typed quantity: kept, or the dispatched quantity when it is more. Gives the text kept.
    QString type(int row, const QString &text);
    // The typed quantity times the price, as money; 0 while nothing is typed.
    QString amountText(int row) const;
    // Not while no dispatched line is loaded (a failed read must not accept nothing), while an
    // acceptance is under way, or after one of unknown fate until the order was read again.
    bool canAccept() const;
    // Sends the typed quantities; the screen has checked that none is empty.
    QCoro::Task<void> accept();

    // The body of the acceptance, or none (with the reason) when a line has no whole dispatched
    // quantity or a typed text is no whole number within it.
    std::optional<Json> acceptBody(QString *why = nullptr) const;

    // A whole number of zero or more ("7", "07", "10.0"), or none.
    static std::optional<qint64> wholeNumber(const QString &text);
    // The typed text, or the dispatched quantity when the typed one is more; unchanged when the
    // dispatched quantity is no whole number.
    static QString clamped(const QString &typed, const OptText &dispatched);

signals:
    void changed();
    // The kept text of a row changed (the amount follows).
    void acceptedChanged(int row);

private:
    QCoro::Task<void> getData();
    QCoro::Task<void> getDetail();

    QString m_id;
    std::function<void()> m_onAccepted;
    std::optional<POPojo> m_order;
    POLinesModel m_lines;
    QList<PurchaseDetails> m_dispatch;
    QStringList m_accepted;
    int m_dispatchVersion = 0;
    int m_detailGeneration = 0;
    bool m_readingDispatch = false;
    bool m_sending = false;
    // After an acceptance of unknown fate: no other until the order was read again.
    StockWriteOutcome m_guard;
};
