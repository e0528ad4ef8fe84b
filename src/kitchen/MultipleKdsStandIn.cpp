/*
 * Switches between two widgets in one layout, the join form and the joined server's address, by
 * what the kitchen service reports. No joined state is kept here: the service's changed signal
 * triggers a fresh read each time.
 */
#include "kitchen/MultipleKdsStandIn.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/JoinServerDialog.h"
#include "kitchen/KitchenService.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QVBoxLayout>

MultipleKdsStandIn::MultipleKdsStandIn(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    setObjectName(QStringLiteral("MultipleKDS"));
    auto *layout = new QVBoxLayout(this);
    m_join = new JoinServerDialog(scope.kitchenService(), [this] { logout(); });
    layout->addWidget(m_join, 1);
    m_joined = new QLabel;
    m_joined->setObjectName(QStringLiteral("joinedServer"));
    m_joined->setAlignment(Qt::AlignCenter);
    m_joined->setFont(ColorHelper::font(22, true));
    layout->addWidget(m_joined, 1);
    connect(&scope.kitchenService(), &KitchenService::changed, this, &MultipleKdsStandIn::update);
    // The signal reports only later changes, so the first state is set by hand; without this both
    // widgets would show.
    update();
}

// Leaving the screen leaves the server.
MultipleKdsStandIn::~MultipleKdsStandIn()
{
    m_scope.kitchenService().closeSocket();
}

// Hides QWidget::update(), so calling it here does not reach the base class's repaint request.
void MultipleKdsStandIn::update()
{
    const KitchenService &client = m_scope.kitchenService();
    m_join->setVisible(!client.joined());
    m_joined->setVisible(client.joined());
    m_joined->setText(client.serverIp());
}

// The server is left as the screen goes.
void MultipleKdsStandIn::logout()
{
    // Read before logoutKitchen(), so the choice of route cannot depend on what that call clears.
    // A failed clearing is only logged and the navigation still goes ahead.
    const bool deviceCode = !KeyConst::retriveString(SettingKey::DeviceCode).isEmpty();
    if (!KeyConst::logoutKitchen())
        qWarning("kitchen display: the kitchen user's sign-in settings could not be cleared");
    if (Navigator *nav = m_scope.navigator())
        nav->pushNamedAndRemoveAll(deviceCode ? QStringLiteral("Login") : QStringLiteral("OutletDashboard"));
}
