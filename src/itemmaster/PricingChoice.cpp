/*
 * Shows the tax-pricing heading with two radios and reports a tap as "1" or "0". No choice is
 * stored here: the owner receives it through choose and sets the marks with mark().
 */
#include "itemmaster/PricingChoice.h"

#include "core/AppLocalizations.h"
#include "itemmaster/MasterFormDialog.h"
#include "ui/controls/VelkoRadio.h"

#include <QBoxLayout>
#include <QLabel>

PricingChoice::PricingChoice(std::function<void(const QString &)> choose, QWidget *parent)
    : QWidget(parent)
{
    m_row = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_row->setContentsMargins(0, 8, 0, 0);
    m_row->addWidget(MasterFormDialog::heading(tr_("item_pricing")));
    auto *radios = new QHBoxLayout;
    m_include = new VelkoRadio(false, tr_("include"), 16, [choose] { choose(QStringLiteral("1")); });
    m_include->setObjectName(QStringLiteral("include"));
    m_exclude = new VelkoRadio(false, tr_("exclude"), 16, [choose] { choose(QStringLiteral("0")); });
    m_exclude->setObjectName(QStringLiteral("exclude"));
    radios->addWidget(m_include, 1);
    radios->addWidget(m_exclude, 1);
    m_row->addLayout(radios, 1);
}

void PricingChoice::mark(const QString &pricing)
{
    // Both radios are set on each call, so moving from "1" to "0" also clears the first.
    m_include->setSelected(pricing == u"1");
    m_exclude->setSelected(pricing == u"0");
}

void PricingChoice::turn(bool portrait)
{
    // Turning changes the direction of the outer layout alone; the radios stay side by side in
    // their own.
    m_row->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}
