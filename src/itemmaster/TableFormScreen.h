#pragma once

#include "core/Json.h"
#include "itemmaster/MasterFormDialog.h"
#include "itemmaster/TableFormState.h"

#include <QCoro/QCoroTask>
#include <optional>

class VelkoTextController;
class VelkoTextField;
class velkoDropDown;

// Adds a table on the service, or renames or deletes one: its name and, for a new table only,
// its section. The outlet's sections are asked for as the form opens; without them it closes.
// (The cloud dine-in screen is TableScreen; this is the item master's table form.)
class TableFormScreen : public MasterFormDialog
{
    Q_OBJECT
public:
    TableFormScreen(std::optional<Json> record, QWidget *context, QWidget *parent = nullptr);

    TableFormState &state() { return *m_state; }
    VelkoTextField *nameField() const { return m_name; }
    velkoDropDown *sectionField() const { return m_section; }
    // The section chooser of a new table; an existing table's field does nothing.
    QCoro::Task<void> chooseSection();

private:
    QCoro::Task<void> start();
    void redraw();

    TableFormState *m_state;
    VelkoTextField *m_name;
    VelkoTextController *m_sectionText;
    velkoDropDown *m_section;
};
