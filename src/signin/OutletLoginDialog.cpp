#include "signin/OutletLoginDialog.h"

OutletLoginDialog::OutletLoginDialog(QWidget *parent)
    : QWidget(parent)
{
}
