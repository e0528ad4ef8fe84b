#pragma once

// Gives the order screen the pieces of checkout it opens (PlaceOrder::parts): the checkout
// dialogs and the finishing of a table order; and the server-held orders their payment page and
// the dialogs of their actions; the inventory screens the PIN pad. Installed at start-up
// (StartupWiring::install), and by a test that reaches them in its own fixture.
namespace CheckoutParts {
void install();
}
