#pragma once

#include <QString>

class QLabel;
class VelkoTextController;
class VelkoTextField;

// Texts of the line dialogs in the theme's text colour.
namespace LineEditParts {

// Starts where the reading starts whatever the script of the text: a label otherwise follows its
// text's own direction, so a Latin dish name in an Arabic page would stand at the left.
QLabel *label(const QString &text, int size, bool bold = false);
// The field for a changed dish name.
VelkoTextField *nameField(VelkoTextController *ctrl, bool autofocus = false);
// The field for an open price per piece: digits with at most one point.
VelkoTextField *openPriceField(VelkoTextController *ctrl);

} // namespace LineEditParts
