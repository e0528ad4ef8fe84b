/*
 * Keeps one count of pending waits and a guarded pointer to the dialog that stands for them. A
 * show while no dialog is up builds and opens one; further shows only raise the count. The hide
 * that brings the count to zero dismisses it.
 */
#include "ui/alerts/VelkoProgress.h"

#include "ui/alerts/VelkoSpinner.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

namespace {
int &counter()
{
    static int n = 0;
    return n;
}
QPointer<VelkoDialog> &current()
{
    static QPointer<VelkoDialog> d;
    return d;
}
} // namespace

int VelkoProgress::count()
{
    return counter();
}

VelkoDialog *VelkoProgress::overlay()
{
    return current();
}

void VelkoProgress::showProgress(QWidget *context)
{
    ++counter();
    if (current())
        return;
    auto *d = new VelkoDialog(context, new VelkoSpinner(ColorHelper::theme().secondary), VelkoDialog::Spinner, false);
    d->setObjectName(QStringLiteral("velkoProgress"));
    current() = d;
    // Gone with its window (sign-out, a closed dialog): nothing is left to wait for.
    QObject::connect(d, &QObject::destroyed, [d] {
        // An old dialog may be destroyed while a newer one is up; the newer one's pointer and
        // count must then stay.
        if (!current() || current().data() == d) {
            current() = nullptr;
            counter() = 0;
        }
    });
    QObject::connect(d, &QDialog::finished, d, &QObject::deleteLater);
    d->open();
}

void VelkoProgress::hideProgress(QWidget *)
{
    if (counter() > 0)
        --counter();
    if (counter() == 0 && current()) {
        VelkoDialog *d = current();
        // Cleared before dismissing, so that a show arriving while the old dialog closes opens a
        // new one.
        current() = nullptr;
        d->dismiss();
    }
}
