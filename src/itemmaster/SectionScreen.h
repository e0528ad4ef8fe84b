#pragma once

#include "itemmaster/MasterFormDialog.h"
#include "itemmaster/SectionScreenState.h"

#include <optional>

class VelkoTextField;

// Adds a dining-room section or renames one; there is no delete. Closes with true once the
// service took it.
class SectionScreen : public MasterFormDialog
{
    Q_OBJECT
public:
    SectionScreen(std::optional<SectionPojo> section, QWidget *context, QWidget *parent = nullptr);

    SectionScreenState &state() { return m_state; }
    VelkoTextField *nameField() const { return m_name; }

private:
    SectionScreenState m_state;
    VelkoTextField *m_name;
};
