/*
 * Builds the form for one tax over a TaxScreenState. The fields save their text into the state,
 * the pricing choice goes through setItemPricing() and comes back by way of changed() and
 * redraw(), and a save passes the kind check before send() hands the state's values to the
 * service.
 */
#include "itemmaster/TaxScreen.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/AmountInput.h"
#include "ui/fields/VelkoTextField.h"


TaxScreen::TaxScreen(std::optional<Json> record, QWidget *context, QWidget *parent)
    : MasterFormDialog(
          [&] {
              Setup setup;
              setup.addTitleKey = QStringLiteral("add_new_tax");
              setup.modifyTitleKey = QStringLiteral("modify_tax");
              // The base class is built first, so record is still whole here; it is moved into the
              // state afterwards.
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
        // The text goes through the same reading as the field's amount rule; this refuses an empty
        // rate and leaves other bad input to that rule.
        if (rateInput().read(text).status == AmountInput::Reading::Status::Empty)
            return tr_("empty_tax_val");
        return std::nullopt;
    };
    value.savelVal = [this](const QString &text) { m_state->value = text; };
    m_value = new VelkoTextField(tr_("tax_val"), std::move(value));
    body()->addWidget(m_value);

    m_pricing = new PricingChoice([this](const QString &pricing) { m_state->setItemPricing(pricing); });
    body()->addWidget(m_pricing);

    setOnTurn([this](bool portrait) { m_pricing->turn(portrait); });
    connect(m_state, &TaxScreenState::changed, this, &TaxScreen::redraw);
    // Marks the record's kind once at the start, since no changed() comes for it.
    redraw();
}

void TaxScreen::redraw()
{
    m_pricing->mark(m_state->itemPricing());
}
