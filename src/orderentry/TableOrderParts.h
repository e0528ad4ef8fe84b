#pragma once

// The table-order pieces of the order screen as the application shows them: the dialogs of a send
// and a cancel, and the row of a sent line. Installed at start-up (and by screen tests).
namespace TableOrderParts {
void install();
}
