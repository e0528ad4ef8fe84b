#pragma once

#include "core/AmountInput.h"

#include "core/Json.h"
#include "itemmaster/MasterFormDialog.h"
#include "itemmaster/PricingChoice.h"
#include "itemmaster/TaxScreenState.h"

#include <optional>

class VelkoRadio;
class VelkoTextField;

// Adds a tax or modifies one (there is no delete): name, rate and kind. Closes with true once the
// service took it.
class TaxScreen : public MasterFormDialog
{
    Q_OBJECT
public:
    TaxScreen(std::optional<Json> record, QWidget *context, QWidget *parent = nullptr);

    TaxScreenState &state() { return *m_state; }
    // What the rate field takes: a per cent with two places.
    static AmountInput rateInput() { return AmountInput::percent(); }
    VelkoTextField *nameField() const { return m_name; }
    VelkoTextField *valueField() const { return m_value; }
    VelkoRadio *includeRadio() const { return m_pricing->include(); }
    VelkoRadio *excludeRadio() const { return m_pricing->exclude(); }

private:
    void redraw();

    TaxScreenState *m_state;
    VelkoTextField *m_name;
    VelkoTextField *m_value;
    PricingChoice *m_pricing;
};
