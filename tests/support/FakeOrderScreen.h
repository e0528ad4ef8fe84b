#pragma once

#include "orders/PendingCountService.h"

#include <QCoro/QCoroSignal>
#include <QList>
#include <QObject>
#include <QPair>

// The order screen as the count steps see it; its alert stays open until `answered`.
class FakeOrderScreen : public QObject, public PendingCountService::OrderScreen
{
    Q_OBJECT
public:
    int badge = -1;
    int cart = 0;
    bool top = true;
    int alerts = 0;
    int deliveries = 0;
    int dineins = 0;
    int refreshes = 0;
    int tableReloads = 0;
    // The table reloads counted when each alert closed.
    QList<int> tableReloadsAtAnswer;
    QList<QPair<int, bool>> alertArgs;
    void setOnlineCnt(int count) override { badge = count; }
    int cartCount() const override { return cart; }
    bool isTop() const override { return top; }
    QCoro::Task<QString> openOrderAlert(int count, bool tableFlag) override
    {
        ++alerts;
        alertArgs.append({count, tableFlag});
        const QString answer = co_await qCoro(this, &FakeOrderScreen::answered);
        tableReloadsAtAnswer.append(tableReloads);
        co_return answer;
    }
    void deliveryClick() override { ++deliveries; }
    void openDinein() override { ++dineins; }
    void refreshOrderLists() override { ++refreshes; }
    void reloadOnlineTables() override { ++tableReloads; }
signals:
    void answered(QString answer);
};
