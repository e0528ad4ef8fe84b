/*
 * Stacks a back bar over the inherited PIN pad; an empty title falls back to the general password
 * prompt, and the callback is handed on to the pad.
 */
#include "dinein/WaiterLoginDialog.h"

#include "core/AppLocalizations.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"

#include <QToolButton>
#include <QVBoxLayout>

WaiterLoginDialog::WaiterLoginDialog(const QString &title, Callback callback, QWidget *parent)
    : PinPadPage(parent)
{
    QWidget *bar
        = velkoAppBar::backBar(title.isEmpty() ? tr_("plz_type_pwd") : title, this, [this] { VelkoDialog::pop(this); });
    m_back = bar->findChild<QToolButton *>(QStringLiteral("velkoBack"));
    column()->addWidget(bar);
    placePad(std::move(callback));
}
