/*
 * Keeps the filters and the result of the purchase order list. start() sets the dates and labels
 * and begins the first read; later reads come through search(). Each read clears the old result,
 * asks the service and lets fillData() store the rows and m_reply, from which body() and reading()
 * are worked out. An empty m_reply therefore means that no answer is in yet.
 */
#include "inventory/POListState.h"

#include "core/AppLocalizations.h"
#include "core/api_service.h"
#include "itemmaster/cuisineDishAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDebug>
#include <QPointer>

POListState::POListState(QObject *parent)
    : QObject(parent)
    , DayRange([this] { emit changed(); })
{ }

QCoro::Task<void> POListState::start()
{
    QPointer<POListState> self(this);
    co_await Platform::clock().delay(startDelayMs);
    if (!self)
        co_return;
    const QDate today = Platform::clock().now().date();
    m_start = QDate(today.year(), today.month(), 1);
    m_labels = {tr_("txt_all"), tr_("txt_pending"), tr_("txt_dispatched"), tr_("partially_received"), tr_("closed")};
    emit changed();
    getData();
}

void POListState::search()
{
    getData();
}

void POListState::setSelectedStatus(int index)
{
    // Also stops a choice made before the labels exist, when every index is out of range.
    if (index < 0 || index >= m_labels.size() || index == m_selected)
        return;
    m_selected = index;
    emit changed();
}

// Compares translated texts, so the label must come from the language now in use. Pending has no
// row in the table and gets "1" from the last line.
QString POListState::statusOf(const QString &label)
{
    static const std::pair<const char *, const char *> table[] = {
        {"txt_all", "all"}, {"txt_dispatched", "5"}, {"partially_received", "2"}, {"closed", "3"}};
    for (const auto &[key, status] : table)
        if (label == tr_(key))
            return QString::fromLatin1(status);
    return QStringLiteral("1");
}

QCoro::Task<void> POListState::getData()
{
    // Two quick searches may be answered in either order. The one holding the older number stops
    // after its wait, so its rows cannot replace those of the newer.
    const int generation = ++m_generation;
    m_reply.reset();
    m_orders.setOrders({});
    emit changed();
    const QString status = statusOf(selectedLabel());
    QPointer<POListState> self(this);
    const Json reply
        = co_await cuisineDishAPI::poList(m_start.toString(requestFormat), m_end.toString(requestFormat), status);
    if (!self || generation != m_generation)
        co_return;
    fillData(reply);
    emit changed();
}

void POListState::fillData(const Json &reply)
{
    if (!reply.is_array()) {
        // An object is kept for body() to sort into no network or failure. Any other reply is
        // swapped for an empty object, so m_reply is set and reading() turns false.
        m_reply = reply.is_object() ? reply : Json::object();
        return;
    }
    m_reply = Json {{"success", 1}};
    QList<POPojo> orders;
    for (const Json &element : reply) {
        QString error;
        std::optional<POPojo> order = POPojo::fromJson(element, &error);
        if (!order) {
            // One unreadable order costs its own row and not the whole list.
            qWarning().noquote() << "purchase orders: row left out:" << error;
            continue;
        }
        orders.append(std::move(*order));
    }
    m_orders.setOrders(std::move(orders));
}

POListState::Body POListState::body() const
{
    if (m_reply && api_service::isNoNetwork(*m_reply))
        return Body::NoNetwork;
    if (m_reply && api_service::isFailure(*m_reply))
        return Body::Failed;
    return Body::List;
}
