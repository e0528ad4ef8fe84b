#pragma once

#include "catalog/DishPojo.h"
#include "core/Json.h"
#include "core/LatestLoad.h"
#include "inventory/InventoryRowsModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>

// The dishes whose recipe consumption can be booked, and the search over them. A dish is shared
// with its consumption dialog, which keeps the modifiers chosen on it until the list is read again.
class ItemRecipeConsumptionState : public QObject
{
    Q_OBJECT
public:
    // In the order of the pages of ReplyPages, then the screen's own.
    enum class Body { Busy, NoNetwork, Failed, List };
    using Dish = std::shared_ptr<DishPojo>;

    explicit ItemRecipeConsumptionState(QObject *parent = nullptr);

    // The first read and the retry.
    void load();
    // The shown dishes become those whose name, barcode or product number holds the text, in any
    // case; an empty text shows all.
    void search(const QString &text);

    Body body() const;
    const QList<Dish> &dishes() const { return m_all; }
    const QList<Dish> &shown() const { return m_shown; }
    InventoryRowsModel &rows() { return m_rows; }

    static bool matches(const DishPojo &dish, const QString &text);

signals:
    void changed();
    // The shown rows were replaced by a search: the view goes back to the top.
    void searched();

private:
    QCoro::Task<void> getData();
    void fillData(const Json &reply);
    void showRows();

    std::optional<Json> m_reply;
    QList<Dish> m_all;
    QList<Dish> m_shown;
    QString m_search;
    InventoryRowsModel m_rows;
    LatestLoad m_load;
};
