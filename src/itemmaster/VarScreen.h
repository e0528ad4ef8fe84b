#pragma once

#include "core/Json.h"
#include "itemmaster/MasterFormDialog.h"
#include "itemmaster/VarScreenState.h"

#include <QList>
#include <optional>

class QBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class VelkoRadio;
class VelkoTextField;

// Adds a variation group or modifies one (there is no delete): name, type, the bounds of a
// "Multi" group and the option rows. Closes with true once the service took it.
class VarScreen : public MasterFormDialog
{
    Q_OBJECT
public:
    VarScreen(std::optional<Json> group, QWidget *context, QWidget *parent = nullptr);

    VarScreenState &state() { return *m_state; }
    VelkoTextField *nameField() const { return m_name; }
    VelkoRadio *singleRadio() const { return m_single; }
    VelkoRadio *multiRadio() const { return m_multi; }
    VelkoTextField *minField() const { return m_min; }
    VelkoTextField *maxField() const { return m_max; }
    QPushButton *addOptionButton() const { return m_addOption; }
    struct OptionRow {
        QWidget *row;
        VelkoTextField *name;
        VelkoTextField *price;
        QToolButton *remove;
    };
    const QList<OptionRow> &optionRows() const { return m_rows; }

private:
    void redraw();
    void addOptionRow(const Json &option);
    void removeOptionRow(QWidget *row);
    int rowIndex(const QWidget *row) const;

    VarScreenState *m_state;
    VelkoTextField *m_name;
    QBoxLayout *m_typeRow;
    VelkoRadio *m_single;
    VelkoRadio *m_multi;
    QWidget *m_bounds;
    VelkoTextField *m_min;
    VelkoTextField *m_max;
    QPushButton *m_addOption;
    QVBoxLayout *m_optionBox;
    QList<OptionRow> m_rows;
};
