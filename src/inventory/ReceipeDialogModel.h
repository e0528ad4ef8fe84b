#pragma once

#include "inventory/ReceipeStockPojo.h"
#include "inventory/StockDialogModel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The form of the recipe line dialog without its widgets. Modes: "add", "minus", "reconcile".
// Every recipe line carries a unit; the price is the price of one unit.
class ReceipeDialogModel
{
public:
    enum class Field { Quantity, Date, Price, Unit, Comment };
    using Unit = StockDialogModel::Unit;
    using Errors = StockDialogModel::Errors;

    ReceipeDialogModel(ReceipeStockPojo material, bool edit, QString mode, QDate today);

    const ReceipeStockPojo &material() const { return m_material; }
    bool isEdit() const { return m_edit; }
    QString title() const { return m_material.recipeItemName; }
    bool shows(Field field) const;
    QList<Unit> units() const;

    QDate lastDate() const { return m_today.addDays(1); }
    QDate initialDate() const { return m_stockDate.value_or(m_today); }
    void setDate(QDate picked);
    std::optional<QDate> date() const { return m_stockDate; }

    QString quantity;
    QString price;
    QString comment;
    QString unitId;

    Errors check() const;
    ReceipeStockPojo line() const;

private:
    ReceipeStockPojo m_material;
    bool m_edit;
    QString m_mode;
    QDate m_today;
    std::optional<QDate> m_stockDate;
};
