#pragma once

#include "catalog/CuisinePojo.h"

#include <QList>
#include <QStringList>

// Which categories the order screen shows (`show_category`, a JSON list of id texts). Nothing
// stored means all of them.
class ShownCategoryChoice
{
public:
    ShownCategoryChoice();

    const QList<CuisinePojo> &categories() const { return m_categories; }
    const QStringList &selectedIds() const { return m_selected; }
    bool isSelected(const QString &id) const { return m_selected.contains(id); }
    void choose(const QString &id, bool selected);

    // "btn_all_accept" while the choice is not every category; "btn_submit" while one is chosen.
    bool offersAll() const { return m_selected.size() != m_categories.size(); }
    bool offersSubmit() const { return !m_selected.isEmpty(); }
    // Store every category's id in category order, or the chosen ones in the order chosen.
    void saveAll() const;
    void saveSelected() const;

private:
    QList<CuisinePojo> m_categories;
    QStringList m_selected;
};
