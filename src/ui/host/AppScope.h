#pragma once

class KitchenService;
class MirethAppModel;
class Navigator;
class PlaceOrderProvider;
class WaiterService;

// What a screen reaches of the application: the window's route stack and the four app-wide state
// objects. The application makes them (app/AppObjects) and hands this to every screen. The header
// names the objects without their types: a screen includes an object's own header, which its area
// may do only when that object sits in its area or below it.
class AppScope
{
public:
    AppScope(const AppScope &) = delete;
    AppScope &operator=(const AppScope &) = delete;
    virtual ~AppScope() = default;

    virtual MirethAppModel &mirethAppModel() = 0;
    virtual PlaceOrderProvider &placeOrderProvider() = 0;
    virtual WaiterService &waiterService() = 0;
    virtual KitchenService &kitchenService() = 0;

    // The window's route stack; set by the root once it exists.
    Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator) { m_navigator = navigator; }

protected:
    AppScope() = default;

private:
    Navigator *m_navigator = nullptr;
};
