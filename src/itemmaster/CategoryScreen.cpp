/*
 * Lays out the category form and ties its fields to a CategoryScreenState. Typing, the pricing
 * choice and the tax boxes write to the state; its changed signal leads to redraw(), which marks
 * the pricing and makes the tax rows anew. Saving and deleting both go through the send callback
 * to the state.
 */
#include "itemmaster/CategoryScreen.h"

#include "core/AppLocalizations.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/ColorHelper.h"

#include <QBoxLayout>
#include <QLabel>

CategoryScreen::CategoryScreen(std::optional<CuisinePojo> record, QWidget *context, QWidget *parent)
    : MasterFormDialog(
          [&] {
              // The base class is built before m_state, so record is still whole here; it is moved
              // away only afterwards.
              Setup setup;
              setup.addTitleKey = QStringLiteral("add_new_category");
              setup.modifyTitleKey = QStringLiteral("modify_category");
              setup.modifying = record.has_value();
              setup.deletable = true;
              setup.recordName = record ? record->cuisineName.value_or(QString()) : QString();
              return setup;
          }(),
          context, parent)
    , m_state(new CategoryScreenState(std::move(record), this))
{
    setSend([this](bool isDel) { return m_state->send(isDel); });
    m_name = requiredLine(tr_("category_name"), m_state->name, "empty_category_name",
        [this](const QString &text) { m_state->name = text; });
    body()->addWidget(m_name);

    m_pricing = new PricingChoice([this](const QString &pricing) { m_state->setItemPricing(pricing); });
    body()->addWidget(m_pricing);

    body()->addWidget(heading(tr_("taxes")));
    m_taxBox = new QWidget;
    auto *taxes = new QVBoxLayout(m_taxBox);
    taxes->setContentsMargins(0, 0, 0, 0);
    taxes->setSpacing(0);
    body()->addWidget(m_taxBox);
    auto *alert = new QLabel(tr_("tax_alert"));
    alert->setObjectName(QStringLiteral("taxAlert"));
    alert->setWordWrap(true);
    alert->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
    body()->addWidget(alert);

    setOnTurn([this](bool portrait) { m_pricing->turn(portrait); });
    connect(m_state, &CategoryScreenState::changed, this, &CategoryScreen::redraw);
    // Shows the record's pricing at once; the tax rows follow when getData() has its reply and
    // emits changed.
    redraw();
    m_state->getData();
}

void CategoryScreen::redraw()
{
    m_pricing->mark(m_state->itemPricing());
    for (VelkoCheckBox *row : std::as_const(m_taxRows))
    {
        // A tap on a row leads through toggle() and changed back to here while that row's handler
        // is still running, so it may not be deleted on the spot. Hiding it first keeps old and
        // new rows from showing together.
        row->hide();
        row->deleteLater();
    }
    m_taxRows.clear();
    for (const Json &tax : m_state->shownTaxes()) {
        // shownTaxes() returns a temporary that ends with the loop, so the tap handler needs a tax
        // of its own.
        const Json copy = tax;
        auto *row = new VelkoCheckBox(m_state->isTicked(tax), false, false, CategoryScreenState::taxLabel(tax), 16,
            [this, copy] { m_state->toggle(copy); });
        m_taxBox->layout()->addWidget(row);
        m_taxRows.append(row);
    }
    contentChanged();
}
