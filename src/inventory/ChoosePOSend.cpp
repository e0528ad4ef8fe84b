/*
 * Shows a title bar over two buttons and closes with a fixed word for the button tapped. `choose`
 * puts the widget in an alert dialog, waits for it to close and hands the result back as text.
 */
#include "inventory/ChoosePOSend.h"

#include "core/AppLocalizations.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QPointer>
#include <QVBoxLayout>

ChoosePOSend::ChoosePOSend(QWidget *parent)
    : QWidget(parent)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("send_to"), this, nullptr, [this] { VelkoDialog::pop(this); }));
    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(16, 16, 16, 16);
    buttons->setSpacing(12);
    m_supplier = new VelkoButton(
        tr_("supplier"), [this] { VelkoDialog::finish(this, QStringLiteral("supplier")); }, 0, nullptr, true, true);
    // The answer is "outlet", not "location" as the label says, so callers must compare with that
    // word.
    m_location = new VelkoButton(
        tr_("location"), [this] { VelkoDialog::finish(this, QStringLiteral("outlet")); }, 0, nullptr, true, true);
    buttons->addWidget(m_supplier);
    buttons->addWidget(m_location);
    l->addLayout(buttons);
}

QCoro::Task<std::optional<QString>> ChoosePOSend::choose(QWidget *context)
{
    // Without a context no dialog opens, and the caller gets the same nothing as after a
    // dismissal.
    if (!context)
        co_return std::nullopt;
    auto *part = new ChoosePOSend;
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, part));
}
