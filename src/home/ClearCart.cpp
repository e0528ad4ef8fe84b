/*
 * Builds the dialog that asks whether to empty the cart and reports the answer through the dialog
 * host. Yes and the queue button both finish with "reset", leaving the actual reset to whoever
 * opened the dialog; No closes it without a result.
 */
#include "home/ClearCart.h"

#include "core/AppLocalizations.h"
#include "orderentry/HeldCart.h"
#include "ui/alerts/AlertParts.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ClearCart::ClearCart(QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    AlertParts::fitWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(24, 24, 16, 8);
    l->setSpacing(16);
    l->addWidget(AlertParts::title(tr_("txt_clear_cart")));
    l->addWidget(AlertParts::message(tr_("txt_remove_all_items")));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    const QColor base = ColorHelper::color(ColorHelper::BASECLR);
    m_queue = AlertParts::textButton(tr_("add_to_queue"), base);
    m_no = AlertParts::textButton(tr_("txt_no"), base);
    m_yes = AlertParts::textButton(tr_("txt_yes"), base);
    for (QPushButton *b : {m_queue, m_no, m_yes})
        row->addWidget(b);
    l->addLayout(row);
    // Enter confirms the clearing, unlike in the exit dialog, where No is the default.
    m_yes->setDefault(true);
    connect(m_queue, &QPushButton::clicked, this, &ClearCart::addCartToQueue);
    connect(m_no, &QPushButton::clicked, this, [this] { VelkoDialog::pop(this); });
    connect(m_yes, &QPushButton::clicked, this, [this] { VelkoDialog::finish(this, QStringLiteral("reset")); });
}

void ClearCart::addCartToQueue()
{
    // The cart must be parked before the dialog finishes, because the opener answers "reset" by
    // clearing the order.
    HeldCart::park();
    VelkoDialog::finish(this, QStringLiteral("reset"));
}
