#pragma once

class QFrame;

namespace DividerRule {
// A horizontal line in the theme's divider colour, between the rows and parts of a page.
QFrame *make();
} // namespace DividerRule
