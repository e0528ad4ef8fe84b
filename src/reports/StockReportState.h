#pragma once

#include "core/Json.h"
#include "inventory/InventoryRowsModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// What the item stock and the recipe stock reports hold: the service's stock of this moment as
// rows. A list reply is the rows (under an empty map, so the body shows); a map reply is a status
// (no network, a failure, any message of the service) and leaves no rows. Each value is shown as
// the service writes it, never rounded.
class StockReportState
{
public:
    enum class Kind { Items, Recipes };

    explicit StockReportState(Kind kind)
        : m_kind(kind)
    { }

    Kind kind() const { return m_kind; }
    const char *titleKey() const;
    // The `report_type` of its e-mail.
    QString emailType() const;

    // A load: the rows go at once (a print meanwhile has nothing to print), then the request.
    QCoro::Task<Json> request();
    // The held reply made from a reply.
    std::optional<Json> adopt(const Json &reply);
    const Json &rows() const { return m_rows; }

    // One category of the item stock: its name and its items, name and stock.
    struct Category {
        QString name;
        QList<InventoryRowsModel::Row> items;
    };
    QList<Category> categories() const;
    // The raw materials: the name, and the stock with its unit after a blank ("12.000 kg").
    QList<InventoryRowsModel::Row> materials() const;
    // The stock slip's map, the rows exactly as received; none without rows.
    std::optional<Json> printData() const;

private:
    Kind m_kind;
    Json m_rows = Json::array();
};
