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
    // The page of a route as the route table builds it, not pushed (a detail pane shows it);
    // nullptr when it cannot be built. The caller owns it.
    QWidget *build(const QString &name, const QVariant &argument = {}) const { return m_factory(name, argument); }
    bool canPop() const { return m_routes.size() > 1; }

    int depth() const { return int(m_routes.size()); }
    QWidget *currentPage() const;
    QString currentRouteName() const;
    QStringList routeNames() const;
    QStackedWidget *stack() const;

signals:
    void currentChanged();

private:
    struct Pending {
        std::optional<QVariant> result;
        std::coroutine_handle<> waiter;
    };
    // Built by a constructor and awaited as a named local: GCC 12 releases a member of an
    // aggregate-initialised temporary awaiter twice, which freed the Pending while its route
    // still held it.
    class Awaiter
    {
    public:
        explicit Awaiter(std::shared_ptr<Pending> pending)
            : m_pending(std::move(pending))
        { }
        // A waiting coroutine destroyed before its page ends must never be resumed.
        ~Awaiter()
        {
            if (m_pending)
                m_pending->waiter = {};
        }
        bool await_ready() const noexcept { return m_pending->result.has_value(); }
        void await_suspend(std::coroutine_handle<> h) noexcept { m_pending->waiter = h; }
        QVariant await_resume() const { return *m_pending->result; }

    private:
        std::shared_ptr<Pending> m_pending;
    };
    struct Route {
        QPointer<QWidget> page;
        QString name;
        std::shared_ptr<Pending> pending;
    };
    enum class Mode { Push, Replace, RemoveAll };

    // Changes the stack at once and gives the task of the new page's end.
    QCoro::Task<QVariant> open(QWidget *page, const QString &name, Mode mode, const QVariant &result);
    std::shared_ptr<Pending> place(QWidget *page, const QString &name, Mode mode, const QVariant &result);
    // The only coroutine here: it holds nothing but its page's Pending across the wait.
    static QCoro::Task<QVariant> waitFor(std::shared_ptr<Pending> pending);
    void finish(Route route, const QVariant &result);

    QPointer<QStackedWidget> m_stack;
    RouteFactory m_factory;
    QList<Route> m_routes;
};
