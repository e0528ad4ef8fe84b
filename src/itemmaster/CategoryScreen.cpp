#include "itemmaster/CategoryScreen.h"

#include "core/AppLocalizations.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/ColorHelper.h"

#include <QBoxLayout>
#include <QLabel>

CategoryScreen::CategoryScreen(std::optional<CuisinePojo> record, QWidget *context, QWidget *parent)
    : MasterFormDialog(
          [&] {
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

    auto *pricing = new QWidget;
    m_pricingRow = new QBoxLayout(QBoxLayout::TopToBottom, pricing);
    m_pricingRow->setContentsMargins(0, 8, 0, 0);
    m_pricingRow->addWidget(heading(tr_("item_pricing")));
    auto *radios = new QHBoxLayout;
    m_include = new VelkoRadio(false, tr_("include"), 16, [this] { m_state->setItemPricing(QStringLiteral("1")); });
    m_include->setObjectName(QStringLiteral("include"));
    m_exclude = new VelkoRadio(false, tr_("exclude"), 16, [this] { m_state->setItemPricing(QStringLiteral("0")); });
    m_exclude->setObjectName(QStringLiteral("exclude"));
    radios->addWidget(m_include, 1);
    radios->addWidget(m_exclude, 1);
    m_pricingRow->addLayout(radios, 1);
    body()->addWidget(pricing);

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

    setOnTurn([this](bool portrait) {
        m_pricingRow->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    });
    connect(m_state, &CategoryScreenState::changed, this, &CategoryScreen::redraw);
    redraw();
    m_state->getData();
}

void CategoryScreen::redraw()
{
    m_include->setSelected(m_state->itemPricing() == u"1");
    m_exclude->setSelected(m_state->itemPricing() == u"0");
    for (VelkoCheckBox *row : std::as_const(m_taxRows))
    {
        row->hide();
        row->deleteLater();
    }
    m_taxRows.clear();
    for (const Json &tax : m_state->shownTaxes()) {
        const Json copy = tax;
        auto *row = new VelkoCheckBox(m_state->isTicked(tax), false, false, CategoryScreenState::taxLabel(tax), 16,
            [this, copy] { m_state->toggle(copy); });
        m_taxBox->layout()->addWidget(row);
        m_taxRows.append(row);
    }
    contentChanged();
}
