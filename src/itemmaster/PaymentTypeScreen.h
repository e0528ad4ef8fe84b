#pragma once

#include "core/Json.h"
#include "itemmaster/MasterFormDialog.h"
#include "itemmaster/PaymentTypeScreenState.h"

#include <optional>

class VelkoTextField;

// Adds a payment type, or renames or deletes one; the only one listed cannot be deleted. Closes
// with true once the service took it.
class PaymentTypeScreen : public MasterFormDialog
{
    Q_OBJECT
public:
    PaymentTypeScreen(std::optional<Json> record, QWidget *context, QWidget *parent = nullptr);

    PaymentTypeScreenState &state() { return m_state; }
    VelkoTextField *nameField() const { return m_name; }

private:
    PaymentTypeScreenState m_state;
    VelkoTextField *m_name;
};
