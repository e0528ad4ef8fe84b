#pragma once

#include "core/Json.h"
#include "core/LatestLoad.h"
#include "inventory/InventoryRowsModel.h"
#include "inventory/StockItemPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

// The service's stock of every stock item of the outlet, read only: read once at opening and again
// only from the no-network panel's retry.
class ItemStockState : public QObject
{
    Q_OBJECT
public:
    // In the order of the pages of ReplyPages, then the screen's own.
    enum class Body { Busy, NoNetwork, Failed, List, Empty };

    explicit ItemStockState(QObject *parent = nullptr);

    // The first read and the retry: the rows start again from the reply.
    void load();

    Body body() const;
    const QList<StockItemPojo> &items() const { return m_items; }
    InventoryRowsModel &rows() { return m_rows; }

    // The figure as the service sent it, a blank and the purchased unit's name.
    static QString stockText(const StockItemPojo &item);

signals:
    void changed();

private:
    QCoro::Task<void> getData();
    void fillData(const Json &reply);

    std::optional<Json> m_reply;
    QList<StockItemPojo> m_items;
    InventoryRowsModel m_rows;
    LatestLoad m_load;
};
