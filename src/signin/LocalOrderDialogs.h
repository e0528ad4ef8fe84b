#pragma once

// Fills the ports of the device order screens (history): the reprints, the cancel PIN pad and the
// outlet sign-in. Called once at start-up, and by tests that open those screens.
namespace LocalOrderDialogs {
void install();
}
