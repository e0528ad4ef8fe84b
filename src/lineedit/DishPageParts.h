#pragma once

class ComboUI;
class PreUI;
class QScrollArea;
class VelkoQty;
class VelkoTextField;

// The parts a dish's page and a cart line's edit box both lay out, as last built (nullptr while
// not shown).
class DishPageParts
{
public:
    QScrollArea *scrollArea() const { return m_scroll; }
    VelkoTextField *nameField() const { return m_nameField; }
    VelkoTextField *priceField() const { return m_priceField; }
    ComboUI *comboMembers() const { return m_combo; }
    ComboUI *packageMembers() const { return m_package; }
    PreUI *preUI() const { return m_preUI; }
    VelkoTextField *noteField() const { return m_noteField; }
    VelkoQty *qtyStepper() const { return m_qtyStepper; }

protected:
    QScrollArea *m_scroll = nullptr;
    VelkoTextField *m_nameField = nullptr;
    VelkoTextField *m_priceField = nullptr;
    ComboUI *m_combo = nullptr;
    ComboUI *m_package = nullptr;
    PreUI *m_preUI = nullptr;
    VelkoTextField *m_noteField = nullptr;
    VelkoQty *m_qtyStepper = nullptr;
};
