#include "catalog/SyncDialog.h"

#include "ui/host/VelkoDialog.h"

#include <QTimer>

SyncDialog::SyncDialog(AppScope &, bool, QWidget *parent)
    : QWidget(parent)
{
    QTimer::singleShot(0, this, [this] { VelkoDialog::pop(this); });
}
