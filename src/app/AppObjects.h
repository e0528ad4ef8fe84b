#pragma once

#include "ui/host/AppScope.h"

#include <memory>

// The application-wide state objects, made above the root and handed to every screen as its
// AppScope. Each is created the first time something looks it up and lives until the scope ends.
class AppObjects final : public AppScope
{
public:
    AppObjects();
    ~AppObjects() override;

    MirethAppModel &mirethAppModel() override;
    PlaceOrderProvider &placeOrderProvider() override;
    WaiterService &waiterService() override;
    KitchenService &kitchenService() override;

private:
    // Declared in registration order, so they go in the reverse order.
    std::unique_ptr<MirethAppModel> m_appModel;
    std::unique_ptr<PlaceOrderProvider> m_placeOrder;
    std::unique_ptr<WaiterService> m_waiter;
    std::unique_ptr<KitchenService> m_kitchen;
};
