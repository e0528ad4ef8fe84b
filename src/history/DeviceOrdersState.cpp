/*
 * Keeps the chosen tab, the business type and the row counts of two local order stores, and
 * controls the wipe of one store. getData rereads the type and the counts and emits changed.
 * deleteAll first refuses on unsent rows, then asks for the login, then for the confirmation, and
 * deletes last.
 */
#include "history/DeviceOrdersState.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"

#include <QPointer>

DeviceOrdersState::DeviceOrdersState(QObject *parent)
    : QObject(parent)
{ }

void DeviceOrdersState::getData()
{
    m_type = KeyConst::retriveString(SettingKey::BusinessType);
    m_counter = DBOrder::getCount();
    m_table = DBOfflineOrder::getCount();
    // Without chips there would be no way back from Dinein, so the tab falls back to Takeaway.
    if (!tabsShown())
        m_tab = Tab::Takeaway;
    emit changed();
}

void DeviceOrdersState::setTab(Tab tab)
{
    if (tab == m_tab || (tab == Tab::Dinein && !tabsShown()))
        return;
    m_tab = tab;
    emit changed();
}

bool DeviceOrdersState::tabsShown() const
{
    return m_type == BusinessType::TableService;
}

bool DeviceOrdersState::deleteShown() const
{
    return m_tab == Tab::Takeaway ? m_counter > 0 : m_table > 0;
}

QCoro::Task<bool> DeviceOrdersState::deleteAll(Asks asks)
{
    // Held for the whole run: the tab may change while the questions are open, and the wipe must
    // hit the store whose rows were counted.
    const Tab tab = m_tab;
    // Every row the service has not taken blocks the wipe: unsent, being sent, refused or
    // unreadable, and for tables a running order too.
    const int unsent = tab == Tab::Takeaway ? DBOrder::getPendingcount() : DBOfflineOrder::getPendingcount();
    // Orders that cannot even be counted may be unsent: they block it too.
    if (unsent < 0) {
        ApiResponse::showMsg(tr_("orders_unreadable"));
        co_return false;
    }
    if (unsent != 0) {
        ApiResponse::showMsg(QString::number(unsent) + u' ' + tr_("order_not_upload"));
        co_return false;
    }
    QPointer<DeviceOrdersState> self(this);
    if (!asks.outletLogin || !asks.confirm)
        co_return false;
    const bool signedIn = co_await asks.outletLogin();
    if (!self || !signedIn)
        co_return false;
    const bool yes = co_await asks.confirm();
    if (!self || !yes)
        co_return false;
    if (tab == Tab::Takeaway) {
        DBOrder::deleteAll();
    } else if (!DBOfflineOrder::deleteAll()) {
        AppConst::printLogString(QStringLiteral("device orders: the table orders were not deleted"));
        // Counts again, yet sends no deleted signal, as the rows are still there.
        getData();
        co_return false;
    }
    // Recounting first lets the delete button follow the new count before listeners of deleted
    // reread their rows.
    getData();
    emit deleted(tab);
    co_return true;
}
