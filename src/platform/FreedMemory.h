#pragma once

// Memory freed by the process stays with it until the allocator hands it back, which it does at
// its own pace: after a step that held a large catalog, the terminal asks for it back at once, so
// what a step no longer needs does not stay counted against the device.
namespace FreedMemory {

void giveBack();

} // namespace FreedMemory
