/*
 * Shows the locally kept orders one tab at a time, under a bar with a delete and a cloud button.
 * DeviceOrdersState holds the tab and the counts; its changed signal runs rebuild, which renews
 * the chips and lets showTab swap the list if the tab is another one. deleteClick hands the state
 * the two questions to ask before a wipe, and the deleted signal makes the list on show refresh.
 */
#include "history/DeviceOrderScreen.h"

#include "core/AppLocalizations.h"
#include "history/LocalListView.h"
#include "history/LocalOrderPorts.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

DeviceOrderScreen::DeviceOrderScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    setObjectName(QStringLiteral("deviceOrders"));
    m_delete = velkoAppBar::iconAction(QStringLiteral("deleteAll"), VelkoIcons::Delete, tr_("delete_alert"));
    connect(m_delete, &QToolButton::clicked, this, [this] { deleteClick(); });
    m_cloud = velkoAppBar::iconAction(QStringLiteral("serverOrders"), VelkoIcons::Cloud, tr_("item_orders"));
    connect(m_cloud, &QToolButton::clicked, this, [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pushReplacementNamed(QStringLiteral("OrderList"));
    });
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("item_local_orders"), this, m_scope,
        {m_delete, m_cloud}));
    m_chips = new QWidget;
    m_chips->setObjectName(QStringLiteral("tabChips"));
    m_chipRow = new QHBoxLayout(m_chips);
    m_chipRow->setContentsMargins(12, 8, 12, 8);
    m_chipRow->setSpacing(10);
    l->addWidget(m_chips);
    connect(&m_state, &DeviceOrdersState::changed, this, &DeviceOrderScreen::rebuild);
    connect(&m_state, &DeviceOrdersState::deleted, this, [this] {
        // The wiped tab's list reads itself again at once.
        if (m_list)
            m_list->state().refresh();
    });
    // Draws the screen once before anything is counted: both counts are still 0, so the delete
    // button is hidden, and the Takeaway list is built. start brings the real counts shortly
    // after.
    rebuild();
    start();
}

QCoro::Task<void> DeviceOrderScreen::start()
{
    // The screen may be closed during the delay, so the guard is tested before m_state is touched.
    QPointer<DeviceOrderScreen> self(this);
    co_await Platform::clock().delay(firstCountDelayMs);
    if (self)
        m_state.getData();
}

void DeviceOrderScreen::rebuild()
{
    using Tab = DeviceOrdersState::Tab;
    m_delete->setVisible(m_state.deleteShown());
    m_chips->setVisible(m_state.tabsShown());
    while (QLayoutItem *item = m_chipRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_state.tabsShown()) {
        const std::pair<const char *, Tab> tabs[]
            = {{"item_local_orders", Tab::Takeaway}, {"title_activity_offline_order", Tab::Dinein}};
        for (const auto &[key, tab] : tabs) {
            // The chip's callback runs long after this loop has ended, so it captures its own copy
            // of the tab.
            const Tab chosen = tab;
            const bool autoResize = true;
            QWidget *chip = velkoCustom::velkoChip1(
                this, m_state.tab() == tab, tr_(key).toUpper(), [this, chosen] { m_state.setTab(chosen); }, autoResize);
            chip->setObjectName(QString::fromLatin1(key));
            m_chipRow->addWidget(chip, 1);
        }
    }
    showTab();
}

void DeviceOrderScreen::showTab()
{
    // m_listTab starts at -1, which matches neither tab (0 and 1), so the first call builds a
    // list. Later changes that leave the tab alone, such as a new count, keep the list and
    // whatever it shows.
    const int tab = int(m_state.tab());
    if (tab == m_listTab)
        return;
    LocalListView *list = m_state.tab() == DeviceOrdersState::Tab::Takeaway
        ? static_cast<LocalListView *>(new LocalOrderScreen(m_scope))
        : static_cast<LocalListView *>(new OfflineOrderListScreen(m_scope));
    if (m_list) {
        layout()->replaceWidget(m_list, list);
        m_list->deleteLater();
    } else {
        // Only the first list comes here. The cast holds because the constructor made this layout
        // a QVBoxLayout, and the stretch of 1 gives the list the height that the bar and the chips
        // leave.
        static_cast<QVBoxLayout *>(layout())->addWidget(list, 1);
    }
    m_list = list;
    m_listTab = tab;
}

QCoro::Task<void> DeviceOrderScreen::deleteClick()
{
    // Shared by both questions below: the screen can go away while either one is open, and each
    // then answers no.
    QPointer<DeviceOrderScreen> self(this);
    DeviceOrdersState::Asks asks;
    asks.outletLogin = [self]() -> QCoro::Task<bool> {
        const LocalOrderPorts &ports = LocalOrderPorts::current();
        if (!self || !ports.outletLogin)
            co_return false;
        co_return co_await ports.outletLogin(self);
    };
    asks.confirm = [self]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        // Both buttons close the dialog with a bool, the type that the test on the answer looks
        // for.
        VelkoAlert::Action yes = [](QWidget *part) { VelkoDialog::finish(part, true); };
        VelkoAlert::Action no = [](QWidget *part) { VelkoDialog::finish(part, false); };
        const std::optional<QVariant> answer = co_await VelkoAlert::customAlertDialog(
            tr_("delete_alert"), tr_("delete_order_alert_msg"), yes, no, self.data());
        // Only a bool holding true is a yes; a dialog closed without an answer, or with a value of
        // another type, is a no.
        co_return answer && answer->typeId() == QMetaType::Bool && answer->toBool();
    };
    // Asks is moved into the coroutine's own parameter, which keeps the closures alive while their
    // coroutines wait. They read self from those closures after resuming.
    co_await m_state.deleteAll(std::move(asks));
}
