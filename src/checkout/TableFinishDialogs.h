#pragma once

// The dialogs of finishing and cancelling a table order as the application shows them.
// Installed with the other table-order pieces.
namespace TableFinishDialogs {
void install();
}
