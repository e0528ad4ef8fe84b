/*
 * Asks whether to leave the application and empties the shared cart lists when the user agrees. It
 * does not quit by itself: it finishes with "exit" and the opener acts on that. The queue button,
 * offered only for some carts, parks the cart first and then leaves the same way.
 */
#include "home/ExitAppAlert.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "orderentry/HeldCart.h"
#include "ui/alerts/AlertParts.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Both ways out leave the offer lines alone.
void emptyCart()
{
    AppConst::selidlist = {};
    AppConst::dishorederlist = {};
}
} // namespace

ExitAppAlert::ExitAppAlert(const QString &orderAction, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    AlertParts::fitWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(24, 24, 16, 8);
    l->setSpacing(16);
    l->addWidget(AlertParts::title(tr_("txt_really_exit")));
    l->addWidget(AlertParts::message(tr_("exit_msg")));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    const QColor base = ColorHelper::color(ColorHelper::BASECLR);
    // Decided once, when the dialog is built. For an empty cart or a "dinein" order the button is
    // not created and m_queue stays nullptr.
    if (!AppConst::dishorederlist.isEmpty() && orderAction != u"dinein"_qs) {
        m_queue = AlertParts::textButton(tr_("add_to_queue"), base);
        row->addWidget(m_queue);
        connect(m_queue, &QPushButton::clicked, this, &ExitAppAlert::addCartToQueue);
    }
    m_no = AlertParts::textButton(tr_("txt_no"), base);
    m_yes = AlertParts::textButton(tr_("txt_yes"), base);
    row->addWidget(m_no);
    row->addWidget(m_yes);
    l->addLayout(row);
    // Enter keeps the application open, so a stray key press does not discard the cart.
    m_no->setDefault(true);
    connect(m_no, &QPushButton::clicked, this, [this] { VelkoDialog::pop(this); });
    connect(m_yes, &QPushButton::clicked, this, [this] {
        emptyCart();
        VelkoDialog::finish(this, QStringLiteral("exit"));
    });
}

void ExitAppAlert::addCartToQueue()
{
    // Parked with the saved prices put back, as from the clear-cart dialog: a restored cart must
    // not come back with its tax already taken off.
    HeldCart::park();
    // Emptied after parking, since the lists would otherwise be gone before they could be held.
    emptyCart();
    VelkoDialog::finish(this, QStringLiteral("exit"));
}
