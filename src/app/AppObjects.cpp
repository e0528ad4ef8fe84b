#include "app/AppObjects.h"

#include "core/MirethAppModel.h"
#include "core/PlaceOrderProvider.h"
#include "lan/WaiterService.h"
#include "kitchen/KitchenService.h"

AppObjects::AppObjects() = default;
AppObjects::~AppObjects() = default;

MirethAppModel &AppObjects::mirethAppModel()
{
    if (!m_appModel)
        m_appModel = std::make_unique<MirethAppModel>();
    return *m_appModel;
}

PlaceOrderProvider &AppObjects::placeOrderProvider()
{
    if (!m_placeOrder)
        m_placeOrder = std::make_unique<PlaceOrderProvider>();
    return *m_placeOrder;
}

WaiterService &AppObjects::waiterService()
{
    if (!m_waiter)
        m_waiter = std::make_unique<WaiterService>();
    return *m_waiter;
}

KitchenService &AppObjects::kitchenService()
{
    if (!m_kitchen)
        m_kitchen = std::make_unique<KitchenService>();
    return *m_kitchen;
}
