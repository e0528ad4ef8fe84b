/*
 * Keeps the values of one recipe line while it is entered and turns them into a finished line. The
 * constructor fills the public fields from the material, check() tests quantity and comment, and
 * line() builds the result. line() does not call check() itself, so the caller has to do so first.
 */
#include "inventory/ReceipeDialogModel.h"

#include "inventory/StockDialogModel.h"

ReceipeDialogModel::ReceipeDialogModel(ReceipeStockPojo material, bool edit, QString mode, QDate today)
    : m_material(std::move(material))
    , m_edit(edit)
    , m_mode(std::move(mode))
    , m_today(today)
{
    if (m_edit) {
        quantity = m_material.addStock;
        if (!m_material.stockDate.isEmpty()) {
            const QDate d = QDate::fromString(m_material.stockDate, QStringLiteral("yyyy-MM-dd"));
            // A missing or unreadable date leaves m_stockDate absent, and initialDate() then falls
            // back to today.
            if (d.isValid())
                m_stockDate = d;
        }
        price = m_material.price;
        comment = m_material.comment;
        unitId = m_material.unitId;
    } else {
        quantity = QStringLiteral("1");
        m_stockDate = m_today;
        unitId = m_material.purchasedUnitId;
        price = m_material.price;
    }
}

bool ReceipeDialogModel::shows(Field field) const
{
    // A reconcile form thus has quantity, unit and comment; minus adds the date; add has date and
    // price but no unit choice.
    switch (field) {
    case Field::Quantity:
    case Field::Comment:
        return true;
    case Field::Date:
        return m_mode != u"reconcile";
    case Field::Price:
        return m_mode == u"add";
    case Field::Unit:
        return m_mode != u"add";
    }
    return false;
}

QList<ReceipeDialogModel::Unit> ReceipeDialogModel::units() const
{
    return StockDialogModel::unitsOf(m_material.purchasedUnitId, m_material.purchasedUnitName,
        m_material.usedUnitId, m_material.usedUnitName);
}

void ReceipeDialogModel::setDate(QDate picked)
{
    // Both ends are allowed: with today the 10th, the 11th is taken and the 12th leaves the old
    // date standing.
    if (picked.isValid() && picked >= StockDialogModel::firstDate() && picked <= lastDate())
        m_stockDate = picked;
}

ReceipeDialogModel::Errors ReceipeDialogModel::check() const
{
    return StockDialogModel::checkLine(quantity, comment, m_mode);
}

ReceipeStockPojo ReceipeDialogModel::line() const
{
    ReceipeStockPojo l = m_material.asLine();
    l.addStock = quantity;
    l.stockDate = StockDialogModel::dateText(m_stockDate);
    // The unit id is held as text: compared with the text form of the purchased unit.
    const bool purchased = unitId == m_material.purchasedUnitId;
    // An id other than the purchased unit's selects the used unit; when both ids are equal, the
    // purchased name wins.
    l.unitId = purchased ? m_material.purchasedUnitId : m_material.usedUnitId;
    l.unitName = purchased ? m_material.purchasedUnitName : m_material.usedUnitName;
    l.comment = comment;
    l.price = price;
    return l;
}
