#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QWidget;

// The route stack of the window: pages in a QStackedWidget, the top one shown. Every push gives
// a task that ends with the page's result: the value passed to pop(), or a null QVariant when
// the page was replaced or cleared away.
class Navigator : public QObject
{
    Q_OBJECT
public:
    // Builds the page of a route name; nullptr when the route cannot be built (its argument has
    // the wrong type), and then nothing is pushed.
    using RouteFactory = std::function<QWidget *(const QString &name, const QVariant &argument)>;

    Navigator(QStackedWidget *stack, RouteFactory factory, QObject *parent = nullptr);
    ~Navigator() override;

    QCoro::Task<QVariant> pushNamed(const QString &name, const QVariant &argument = {});
    // The top page is removed and ends with `result`.
    QCoro::Task<QVariant> pushReplacementNamed(
        const QString &name, const QVariant &argument = {}, const QVariant &result = {});
    // Every page is removed first (start-up, sign-in and sign-out leave no way back).
    QCoro::Task<QVariant> pushNamedAndRemoveAll(const QString &name, const QVariant &argument = {});

    // The same for a page built by the caller; `name` is only for look-ups.
    QCoro::Task<QVariant> push(QWidget *page, const QString &name = {});
    QCoro::Task<QVariant> pushReplacement(QWidget *page, const QString &name = {}, const QVariant &result = {});
    QCoro::Task<QVariant> pushAndRemoveAll(QWidget *page, const QString &name = {});

    // Removes the top page, which ends with `result`. False (nothing done) when it is the only page.
    bool pop(const QVariant &result = {});
    bool canPop() const { return m_routes.size() > 1; }

    int depth() const { return int(m_routes.size()); }
    QWidget *currentPage() const;
    QString currentRouteName() const;
    QStringList routeNames() const;
    QStackedWidget *stack() const { return m_stack; }

signals:
    void currentChanged();

private:
    struct Pending {
        std::optional<QVariant> result;
        std::coroutine_handle<> waiter;
    };
    struct Awaiter {
        std::shared_ptr<Pending> pending;
        // A waiting coroutine destroyed before its page ends must never be resumed.
        ~Awaiter()
        {
            if (pending)
                pending->waiter = {};
        }
        bool await_ready() const noexcept { return pending->result.has_value(); }
        void await_suspend(std::coroutine_handle<> h) noexcept { pending->waiter = h; }
        QVariant await_resume() const { return *pending->result; }
    };
    struct Route {
        QPointer<QWidget> page;
        QString name;
        std::shared_ptr<Pending> pending;
    };
    enum class Mode { Push, Replace, RemoveAll };

    QCoro::Task<QVariant> open(QWidget *page, const QString &name, Mode mode, const QVariant &result);
    void finish(Route route, const QVariant &result);

    QPointer<QStackedWidget> m_stack;
    RouteFactory m_factory;
    QList<Route> m_routes;
};
