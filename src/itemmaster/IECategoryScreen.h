#pragma once

#include "core/Json.h"
#include "itemmaster/IECategoryScreenState.h"
#include "itemmaster/MasterFormDialog.h"

#include <optional>

class VelkoRadio;
class VelkoTextField;

// Adds an income or expense category, or modifies or deletes one: its name and status. Closes
// with true once the service took it.
class IECategoryScreen : public MasterFormDialog
{
    Q_OBJECT
public:
    IECategoryScreen(std::optional<Json> record, QWidget *context, QWidget *parent = nullptr);

    IECategoryScreenState &state() { return *m_state; }
    VelkoTextField *nameField() const { return m_name; }
    VelkoRadio *activeRadio() const { return m_active; }
    VelkoRadio *inactiveRadio() const { return m_inactive; }

private:
    void statusRow();

    IECategoryScreenState *m_state;
    VelkoTextField *m_name;
    VelkoRadio *m_active;
    VelkoRadio *m_inactive;
};
