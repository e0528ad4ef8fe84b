#pragma once

#include "core/Json.h"
#include "kitchen/KitchenOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;

// The cloud kitchen's orders as the service sends them, without widgets. The reply holder says
// what the body shows: none (the spinner) while a fetch runs, the reply when it was a map, an
// empty map when it was a list of orders. changed() asks the screen to redraw.
class KitchenOrdersState : public QObject
{
    Q_OBJECT
public:
    enum class Body { Busy, NoNetwork, Failed, Orders };

    explicit KitchenOrdersState(QObject *parent = nullptr);
    ~KitchenOrdersState() override;

    std::optional<Json> replyHolder;
    QList<KitchenOrderPojo> orders;

    Body body() const;
    virtual QCoro::Task<void> getData();
    // The no-network panel's try-again.
    virtual void tryAgain();
    // The screen closed: nothing redraws and nothing more is fetched.
    virtual void close();
    bool closed() const { return m_closed; }

signals:
    void changed();

protected:
    virtual QCoro::Task<Json> request() = 0;
    // Takes the reply as getData's steps read it.
    void take(const Json &reply);
    void redraw();

private:
    bool m_closed = false;
};

// The not-served orders, fetched at opening and every RELOAD_MS, one fetch at a time; serving a
// line or an order on the service takes it off the screen.
class KitchenScreenState : public KitchenOrdersState
{
    Q_OBJECT
public:
    static constexpr int RELOAD_MS = 60000;
    static constexpr int USER_CHECK_MS = 10;

    explicit KitchenScreenState(QObject *parent = nullptr);
    ~KitchenScreenState() override;

    bool busy = false;
    QString searchTxt;
    // Run USER_CHECK_MS after opening, before the first fetch; not awaited.
    std::function<void()> checkUser;

    // The check, the first fetch, then the reload timer.
    QCoro::Task<void> open();
    void close() override;
    bool reloading() const;

    QCoro::Task<void> getData() override;
    void tryAgain() override;
    // The sync icon: the spinner, and a fetch unless one runs.
    void sync();
    void setSearch(const QString &text);

    QCoro::Task<void> servClick(OrderDetailPojo line, KitchenOrderPojo order);
    QCoro::Task<void> allServClick(KitchenOrderPojo order);

protected:
    QCoro::Task<Json> request() override;

private:
    std::unique_ptr<ClockTimer> m_reload;
};

// The served-order history: one fetch, no timer, no search, no actions.
class KitchenOrderHistoryState : public KitchenOrdersState
{
    Q_OBJECT
public:
    using KitchenOrdersState::KitchenOrdersState;

protected:
    QCoro::Task<Json> request() override;
};
