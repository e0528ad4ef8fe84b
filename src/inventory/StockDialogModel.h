#pragma once

#include "inventory/StockItemPojo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The form of the stock line dialog without its widgets: the opening values of a new or an edited
// line, which fields a mode shows, the checks on confirm, the unit rule and the line it returns.
// Modes: "add", "minus", "reconcile", "request".
class StockDialogModel
{
public:
    enum class Field { Quantity, Date, Unit, Price, Batch, MfgDate, ExpDate, Comment };
    struct Unit {
        QString id;
        QString name;
    };
    // Translation keys of the messages under the fields; empty where the field passes.
    struct Errors {
        QString quantity;
        QString comment;
        bool any() const { return !quantity.isEmpty() || !comment.isEmpty(); }
    };

    StockDialogModel(StockItemPojo item, bool edit, QString mode, QDate today);

    const StockItemPojo &item() const { return m_item; }
    bool isEdit() const { return m_edit; }
    const QString &mode() const { return m_mode; }
    // "add" with stock_expiry, brand_stock_expiry and the item's module all "on" in any case.
    bool expiryFields() const { return m_expiryFields; }
    QString title() const;
    bool shows(Field field) const;
    // The purchased unit, then the used one when it is another unit.
    QList<Unit> units() const;
    static QList<Unit> unitsOf(const QString &purchasedId, const QString &purchasedName, const QString &usedId,
        const QString &usedName);

    // The date fields: from 2018-01-01; stock and manufacturing dates up to tomorrow, the expiry
    // date up to twenty years ahead (a batch expires after it is bought); opening at the set date or
    // today.
    static QDate firstDate() { return QDate(2018, 1, 1); }
    QDate lastDate(Field field) const;
    QDate initialDate(Field field) const;
    std::optional<QDate> date(Field field) const;
    void setDate(Field field, QDate picked);
    static QString dateText(const std::optional<QDate> &d);

    QString quantity;
    QString price;
    QString comment;
    QString batchNo;
    QString unitId; // the selected unit of a weight item

    Errors check() const;
    // A line needs its quantity, and a reconciled one its comment.
    static Errors checkLine(const QString &quantity, const QString &comment, const QString &mode);
    // The new line; every text as it stands, also those of hidden fields.
    StockItemPojo line() const;

private:
    StockItemPojo m_item;
    bool m_edit;
    QString m_mode;
    QDate m_today;
    bool m_expiryFields = false;
    std::optional<QDate> m_stockDate;
    std::optional<QDate> m_mfgDate;
    std::optional<QDate> m_expDate;
};
