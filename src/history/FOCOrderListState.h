#pragma once

#include "core/Json.h"
#include "core/LatestLoad.h"
#include "history/OrderRowsModel.h"
#include "orders/OrderListPojo.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

// The outlet's free-of-charge orders as the service holds them, the whole reply at once. Each
// load counts a generation and only the reply of the latest is taken.
class FOCOrderListState : public QObject
{
    Q_OBJECT
public:
    // In the order of the pages of ReplyPages (the busy page unused), then the screen's own.
    enum class Body { NoNetwork = 1, Failed, List };
    enum class ListPart { Loading, NoData, Rows };

    using QObject::QObject;

    // The first load, the refresh button, the retry and the return from a detail.
    void reload();

    Body body() const;
    ListPart listPart() const;
    OrderRowsModel &model() { return m_model; }
    int pendingReplies() const { return m_pending; }

    static OrderListModel::RowTexts texts(const OrderListPojo &order);

signals:
    void changed();

private:
    QCoro::Task<void> getData();

    std::optional<Json> m_reply;
    OrderRowsModel m_model;
    LatestLoad m_load;
    int m_pending = 0;
};
