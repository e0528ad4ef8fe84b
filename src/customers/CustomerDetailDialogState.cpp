/*
 * Fills the analytics dialog with one phone's figures and formats its rows. open() takes the copy
 * in OrderValues if the phone matches; otherwise getDetail() asks the service and refreshes that
 * copy.
 */
#include "customers/CustomerDetailDialogState.h"

#include "core/PrintFormat.h"
#include "orders/OrderValues.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

CustomerDetailDialogState::CustomerDetailDialogState(QString phone, QObject *parent)
    : QObject(parent)
    , m_phone(std::move(phone))
{ }

void CustomerDetailDialogState::open()
{
    const std::optional<CustStatisticsPojo> &kept = OrderValues::custStatistics;
    if (kept && kept->phone_no && *kept->phone_no == m_phone) {
        m_record = kept;
        emit changed();
        return;
    }
    getDetail(QPointer(this), m_phone);
}

// Static with parameters by value: they live in the coroutine's frame, so the phone text outlasts
// the dialog.
QCoro::Task<void> CustomerDetailDialogState::getDetail(QPointer<CustomerDetailDialogState> self, QString phone)
{
    // Only whether there is a screen matters to the request: it shows its messages.
    QObject *screen = self.data();
    co_await Platform::clock().delay(10);
    std::optional<CustStatisticsPojo> figures = co_await orderAPI::getCustDetail(phone, screen);
    if (figures)
        OrderValues::custStatistics = figures;
    // The shared copy is stored before this test, and an empty reply leaves the earlier copy in
    // place.
    if (!self)
        co_return;
    self->m_record = std::move(figures);
    emit self->changed();
}

QString CustomerDetailDialogState::money(const QString &currency, const QString &amount)
{
    return currency + PrintFormat::setFormat(amount);
}

QString CustomerDetailDialogState::outletrow(int i, const OutletVisited &outlet, const QString &currency)
{
    // One arg() call fills all the places together, so a "%2" inside an outlet name stays plain
    // text. Index 0 prints as "1)".
    return QStringLiteral("%1) %2 - %3(%4)")
        .arg(QString::number(i + 1), money(currency, outlet.sales_amt), outlet.rest_name.value_or(QString()),
            outlet.city.value_or(QString()));
}

QString CustomerDetailDialogState::itemRow(int i, const TopItems &item)
{
    return QStringLiteral("%1) %2 X %3").arg(QString::number(i + 1), item.dish_name.value_or(QString()), item.quantity);
}
