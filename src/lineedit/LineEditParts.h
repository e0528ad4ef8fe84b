#pragma once

#include <QList>
#include <QString>
#include <functional>

class AmountInput;
class QHBoxLayout;
class QLabel;
class QWidget;
class VelkoTextController;
class VelkoTextField;

// Texts of the line dialogs in the theme's text colour.
namespace LineEditParts {

// Starts where the reading starts whatever the script of the text: a label otherwise follows its
// text's own direction, so a Latin dish name in an Arabic page would stand at the left.
QLabel *label(const QString &text, int size, bool bold = false);
// The field for a changed dish name.
VelkoTextField *nameField(VelkoTextController *ctrl, bool autofocus = false);
// The field for an open price per piece: an amount of money.
VelkoTextField *openPriceField(VelkoTextController *ctrl);
// A one-line field for an amount of the kind `amount` reads; a text it refuses stays shown with
// its message and reaches neither `ctrl` nor `onChange`. `onChange` hears the cashier's edits only
// (the field's rule), not the program's.
VelkoTextField *amountField(VelkoTextController *ctrl, const QString &label, const QString &hint,
    const AmountInput &amount, std::function<void(const QString &)> onChange = {});
// The chips of a weighed line's units, the used unit first when it differs from the purchase
// unit; a tap hands `choose` whether the used unit was tapped. Each chip is appended to `chips`.
QHBoxLayout *unitChipRow(QWidget *owner, bool usedChosen, bool twoUnits, const QString &usedName,
    const QString &purchaseName, const std::function<void(bool used)> &choose, QList<QWidget *> &chips);
// A part rebuilt from inside its own tap goes once the tap is over.
void retire(QWidget *part);

} // namespace LineEditParts
