#pragma once

// The line dialogs item punching opens, as the application shows them: installed at start-up
// (and by screen tests). The dialogs not built yet stay unset.
namespace PunchDialogs {
void install();
}
