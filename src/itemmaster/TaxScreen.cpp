#include "itemmaster/TaxScreen.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "ui/controls/VelkoRadio.h"
#include "core/AmountInput.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/ColorHelper.h"

#include <QBoxLayout>
#include <QLabel>

TaxScreen::TaxScreen(std::optional<Json> record, QWidget *context, QWidget *parent)
    : MasterFormDialog(
          [&] {
              Setup setup;
              setup.addTitleKey = QStringLiteral("add_new_tax");
              setup.modifyTitleKey = QStringLiteral("modify_tax");
              setup.modifying = record.has_value();
              setup.deletable = false;
              return setup;
          }(),
          context, parent)
    , m_state(new TaxScreenState(std::move(record), this))
{
    setSend([this](bool) { return m_state->send(); });
    setCheckBeforeSend([this] {
        if (!m_state->kindMissing())
            return true;
        ApiResponse::showMsg(tr_("empty_tax_type"));
        return false;
    });

    m_name = requiredLine(tr_("tax_name"), m_state->name, "empty_tax_name",
        [this](const QString &text) { m_state->name = text; });
    body()->addWidget(m_name);

    VelkoTextField::Options value;
    value.val = m_state->value;
    value.maxLine = 1;
    // The one reading of typed percentages: junk is refused with its message, never filtered into
    // another rate.
    value.amount = rateInput();
    value.textInputType = Qt::ImhFormattedNumbersOnly;
    value.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (rateInput().read(text).status == AmountInput::Reading::Status::Empty)
            return tr_("empty_tax_val");
        return std::nullopt;
    };
    value.savelVal = [this](const QString &text) { m_state->value = text; };
    m_value = new VelkoTextField(tr_("tax_val"), std::move(value));
    body()->addWidget(m_value);

    auto *pricing = new QWidget;
    m_pricingRow = new QBoxLayout(QBoxLayout::TopToBottom, pricing);
    m_pricingRow->setContentsMargins(0, 8, 0, 0);
    auto *heading = new QLabel(tr_("item_pricing"));
    QFont f = ColorHelper::font(16);
    f.setWeight(QFont::DemiBold);
    heading->setFont(f);
    heading->setWordWrap(true);
    m_pricingRow->addWidget(heading);
    auto *radios = new QHBoxLayout;
    m_include = new VelkoRadio(false, tr_("include"), 16, [this] { m_state->setItemPricing(QStringLiteral("1")); });
    m_include->setObjectName(QStringLiteral("include"));
    m_exclude = new VelkoRadio(false, tr_("exclude"), 16, [this] { m_state->setItemPricing(QStringLiteral("0")); });
    m_exclude->setObjectName(QStringLiteral("exclude"));
    radios->addWidget(m_include, 1);
    radios->addWidget(m_exclude, 1);
    m_pricingRow->addLayout(radios, 1);
    body()->addWidget(pricing);

    setOnTurn([this](bool portrait) {
        m_pricingRow->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    });
    connect(m_state, &TaxScreenState::changed, this, &TaxScreen::redraw);
    redraw();
}

void TaxScreen::redraw()
{
    m_include->setSelected(m_state->itemPricing() == u"1");
    m_exclude->setSelected(m_state->itemPricing() == u"0");
}
