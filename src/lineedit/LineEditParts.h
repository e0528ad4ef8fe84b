#pragma once

#include <QString>

class QLabel;

// Texts of the line dialogs in the theme's text colour.
namespace LineEditParts {

// Starts where the reading starts whatever the script of the text: a label otherwise follows its
// text's own direction, so a Latin dish name in an Arabic page would stand at the left.
QLabel *label(const QString &text, int size, bool bold = false);

} // namespace LineEditParts
