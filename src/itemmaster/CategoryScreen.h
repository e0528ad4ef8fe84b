#pragma once

#include "catalog/CuisinePojo.h"
#include "itemmaster/CategoryScreenState.h"
#include "itemmaster/MasterFormDialog.h"
#include "itemmaster/PricingChoice.h"

#include <QList>
#include <optional>

class QLabel;
class VelkoCheckBox;
class VelkoRadio;
class VelkoTextField;

// Adds a category, or modifies or deletes one: name, item pricing, and the outlet taxes of that
// kind. Closes with true once the service took it.
class CategoryScreen : public MasterFormDialog
{
    Q_OBJECT
public:
    CategoryScreen(std::optional<CuisinePojo> record, QWidget *context, QWidget *parent = nullptr);

    CategoryScreenState &state() { return *m_state; }
    VelkoTextField *nameField() const { return m_name; }
    VelkoRadio *includeRadio() const { return m_pricing->include(); }
    VelkoRadio *excludeRadio() const { return m_pricing->exclude(); }
    const QList<VelkoCheckBox *> &taxRows() const { return m_taxRows; }

private:
    void redraw();

    CategoryScreenState *m_state;
    VelkoTextField *m_name;
    PricingChoice *m_pricing;
    QWidget *m_taxBox;
    QList<VelkoCheckBox *> m_taxRows;
};
