#pragma once

#include "online/OnlineCatalogLists.h"

#include <QCoro/QCoroTask>
#include <QObject>

// What the outlet offers on the online ordering platforms: whole platforms, items and variations,
// each switched on or off at the service. The lists load one after the other, items first; a row
// changes only when the service takes its switch. The setting `wera_food_order`, read at every
// item fetch, sends the platform list and the switches through the aggregator's endpoints.
class OnlineItemScreenState : public QObject
{
    Q_OBJECT
public:
    enum class Tab { Platform, Item, Variation };

    explicit OnlineItemScreenState(QObject *parent = nullptr);

    // Starts the chain: items, platforms, variations.
    void open();
    Tab tab() const { return m_tab; }
    // Shows another tab; fetches nothing.
    void setTab(Tab tab);
    bool aggregator() const { return m_aggregator; }

    const OnlineListReply &reply(Tab tab) const;
    const Json &platforms() const { return m_platforms.list; }
    OnlineCategoryModel &categories() { return m_lists.categories; }
    OnlineSearchFilter &itemFilter() { return m_lists.itemFilter; }
    OnlineVariationModel &variations() { return m_lists.variations; }
    OnlineSearchFilter &variationFilter() { return m_lists.variationFilter; }

    // The no-network panel's retry: that tab's list alone.
    void retry(Tab tab);

    QCoro::Task<void> switchPlatform(int row);
    QCoro::Task<void> switchItem(int categoryRow, int itemRow);
    QCoro::Task<void> switchVariation(int row);

    // The platform's next status: "disable" when it is "enable", else "enable".
    static QString nextPlatformStatus(const Json &platform);
    // The ids of the platforms on once `row` takes `newStatus`, in list order, joined by ",".
    static QString activePlatforms(const Json &platforms, int row, const QString &newStatus);

signals:
    void changed();

private:
    QCoro::Task<void> fetchItem();
    QCoro::Task<void> fetchPlatform();
    QCoro::Task<void> fetchVar();
    // Starts a fetch whose holder is still empty and that does not run already.
    void follow(Tab tab);

    Tab m_tab = Tab::Item;
    bool m_aggregator = false;
    OnlineListReply m_platforms;
    OnlineCatalogLists m_lists;
};
