#include "kitchen/ChooseKitchenDialog.h"

#include "ui/host/VelkoDialog.h"

#include <QTimer>

ChooseKitchenDialog::ChooseKitchenDialog(AppScope &, QWidget *parent)
    : QWidget(parent)
{
    QTimer::singleShot(0, this, [this] { VelkoDialog::pop(this); });
}
