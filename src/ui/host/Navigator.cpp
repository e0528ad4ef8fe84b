/*
 * Keeps a list of open routes in step with a QStackedWidget and lets a caller co_await the result
 * of the page it opened. The push variants all go through open, where place changes the stack and
 * waitFor suspends on the route's shared Pending. When the route comes off later, finish stores
 * the result there and wakes the waiter. The last route in the list is the current page.
 */
#include "ui/host/Navigator.h"

#include <QCoreApplication>
#include <QStackedWidget>
#include <QWidget>

Navigator::Navigator(QStackedWidget *stack, RouteFactory factory, QObject *parent)
    : QObject(parent)
    , m_stack(stack)
    , m_factory(std::move(factory))
{ }

Navigator::~Navigator() = default;

QCoro::Task<QVariant> Navigator::pushNamed(const QString &name, const QVariant &argument)
{
    return open(m_factory(name, argument), name, Mode::Push, {});
}

QCoro::Task<QVariant> Navigator::pushReplacementNamed(
    const QString &name, const QVariant &argument, const QVariant &result)
{
    return open(m_factory(name, argument), name, Mode::Replace, result);
}

QCoro::Task<QVariant> Navigator::pushNamedAndRemoveAll(const QString &name, const QVariant &argument)
{
    return open(m_factory(name, argument), name, Mode::RemoveAll, {});
}

QCoro::Task<QVariant> Navigator::push(QWidget *page, const QString &name)
{
    return open(page, name, Mode::Push, {});
}

QCoro::Task<QVariant> Navigator::pushReplacement(QWidget *page, const QString &name, const QVariant &result)
{
    return open(page, name, Mode::Replace, result);
}

QCoro::Task<QVariant> Navigator::pushAndRemoveAll(QWidget *page, const QString &name)
{
    return open(page, name, Mode::RemoveAll, {});
}

// Not a coroutine itself: the page is placed during the call, before the caller awaits anything.
QCoro::Task<QVariant> Navigator::open(QWidget *page, const QString &name, Mode mode, const QVariant &result)
{
    return waitFor(place(page, name, mode, result));
}

std::shared_ptr<Navigator::Pending> Navigator::place(
    QWidget *page, const QString &name, Mode mode, const QVariant &result)
{
    auto pending = std::make_shared<Pending>();
    if (!page || !m_stack) {
        // No route will come off later to deliver a result, so an empty one is set at once.
        pending->result = QVariant();
        return pending;
    }

    // The new page goes on before the old ones come off, so the stack is never empty on screen.
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    // The list is brought up to date before finish runs on the old routes. Replacing the top of
    // [home, menu] with order leaves [home, order], and whoever awaits menu gets `result`. On an
    // empty list Replace acts as a push; RemoveAll gives each waiter an empty value.
    QList<Route> removed;
    if (mode == Mode::Replace && !m_routes.isEmpty())
        removed.append(m_routes.takeLast());
    else if (mode == Mode::RemoveAll)
        removed.swap(m_routes);
    m_routes.append(Route {page, name, pending});
    for (const Route &r : removed)
        finish(r, mode == Mode::Replace ? result : QVariant());
    emit currentChanged();
    return pending;
}

// Takes the pointer by value so that the coroutine's frame owns a share of the Pending while it is
// suspended.
QCoro::Task<QVariant> Navigator::waitFor(std::shared_ptr<Pending> pending)
{
    Awaiter end(std::move(pending));
    QVariant result = co_await end;
    co_return result;
}

bool Navigator::pop(const QVariant &result)
{
    // The last page stays, so the stack is not emptied; false tells the caller that nothing was
    // closed.
    if (m_routes.size() <= 1)
        return false;
    Route top = m_routes.takeLast();
    if (m_stack && m_routes.last().page)
        m_stack->setCurrentWidget(m_routes.last().page);
    finish(top, result);
    emit currentChanged();
    return true;
}

// removeWidget leaves the page a child of the stack, so it is hidden and deleted separately.
// deleteLater matters because the page's own handler may have called pop and must return before
// its object goes.
void Navigator::finish(Route route, const QVariant &result)
{
    if (route.page) {
        if (m_stack)
            m_stack->removeWidget(route.page);
        route.page->hide();
        route.page->deleteLater();
    }
    route.pending->result = result;
    if (route.pending->waiter) {
        // Resumed from the event loop, not from inside the navigation that ended the page, so
        // the awaiting code never runs half-way through a stack change. The waiter is read only
        // then: a coroutine destroyed meanwhile has cleared it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [pending = route.pending] {
                // The exchange empties the handle before resuming, so one coroutine cannot be
                // resumed twice.
                if (std::coroutine_handle<> waiter = std::exchange(pending->waiter, {}))
                    waiter.resume();
            },
            Qt::QueuedConnection);
    }
}

QStackedWidget *Navigator::stack() const
{
    return m_stack;
}

QWidget *Navigator::currentPage() const
{
    // Null also when the route's page has been deleted elsewhere.
    return m_routes.isEmpty() ? nullptr : m_routes.last().page.data();
}

QString Navigator::currentRouteName() const
{
    return m_routes.isEmpty() ? QString() : m_routes.last().name;
}

QStringList Navigator::routeNames() const
{
    QStringList names;
    for (const Route &r : m_routes)
        names.append(r.name);
    return names;
}
