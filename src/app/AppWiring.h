#pragma once

// Connects core to the areas above it: the sign-out resets' area tables and cart, and the order
// endpoint behind the outlet-picture download; the order-success page to the digital receipts;
// the local order server to the dine-in screen it reloads; and a server-held order's status post
// to the prints and the stock it sets off. StartupWiring::install calls install() once at start-up,
// before anything signs out or syncs; a test of one of these roads calls it in its own fixture.
namespace AppWiring {
void install();
}
