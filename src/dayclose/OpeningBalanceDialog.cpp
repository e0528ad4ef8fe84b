/*
 * Constructs the widget by passing its parent on to QWidget.
 */
#include "dayclose/OpeningBalanceDialog.h"

OpeningBalanceDialog::OpeningBalanceDialog(bool, QWidget *parent)
    : QWidget(parent)
{
}
