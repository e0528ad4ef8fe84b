/*
 * Closes itself through VelkoDialog::pop, on a zero timer so that the show event finishes first.
 */
#include "catalog/SyncDialog.h"

#include "ui/host/VelkoDialog.h"

#include <QTimer>

SyncDialog::SyncDialog(AppScope &, bool fromHome, QWidget *parent)
    : QWidget(parent)
    , m_fromHome(fromHome)
{
}

void SyncDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, [this] { VelkoDialog::pop(this); });
}
