/*
 * Holds one shared pointer to the current order screen; a dying screen clears it only if it is
 * still current.
 */
#include "lineedit/CartScreen.h"

namespace {
CartScreen *g_cartScreen = nullptr;
} // namespace

CartScreen::~CartScreen()
{
    if (g_cartScreen == this)
        g_cartScreen = nullptr;
}

void CartScreen::setCurrent(CartScreen *screen)
{
    g_cartScreen = screen;
}

CartScreen *CartScreen::current()
{
    return g_cartScreen;
}
