#pragma once

#include <memory>

class KitchenService;
class MirethAppModel;
class Navigator;
class PlaceOrderProvider;
class WaiterService;

// The application-wide state objects, made above the root and handed to every screen. Each is
// created the first time something looks it up and lives until the scope ends.
class AppScope
{
public:
    AppScope();
    ~AppScope();
    AppScope(const AppScope &) = delete;
    AppScope &operator=(const AppScope &) = delete;

    MirethAppModel &mirethAppModel();
    PlaceOrderProvider &placeOrderProvider();
    WaiterService &waiterService();
    KitchenService &kitchenService();

    // The window's route stack; set by the root once it exists.
    Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator) { m_navigator = navigator; }

private:
    // Declared in registration order, so they go in the reverse order.
    std::unique_ptr<MirethAppModel> m_appModel;
    std::unique_ptr<PlaceOrderProvider> m_placeOrder;
    std::unique_ptr<WaiterService> m_waiter;
    std::unique_ptr<KitchenService> m_kitchen;
    Navigator *m_navigator = nullptr;
};
