#include "app/AppScope.h"

#include "app/MirethAppModel.h"
#include "dinein/WaiterService.h"
#include "kitchen/KitchenService.h"
#include "orderentry/PlaceOrderProvider.h"

AppScope::AppScope() = default;
AppScope::~AppScope() = default;

MirethAppModel &AppScope::mirethAppModel()
{
    if (!m_appModel)
        m_appModel = std::make_unique<MirethAppModel>();
    return *m_appModel;
}

PlaceOrderProvider &AppScope::placeOrderProvider()
{
    if (!m_placeOrder)
        m_placeOrder = std::make_unique<PlaceOrderProvider>();
    return *m_placeOrder;
}

WaiterService &AppScope::waiterService()
{
    if (!m_waiter)
        m_waiter = std::make_unique<WaiterService>();
    return *m_waiter;
}

KitchenService &AppScope::kitchenService()
{
    if (!m_kitchen)
        m_kitchen = std::make_unique<KitchenService>();
    return *m_kitchen;
}
