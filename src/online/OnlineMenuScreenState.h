#pragma once

#include "online/OnlineCatalogLists.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

// The prices at which the online ordering platforms offer the outlet's items and variations, one
// change at a time: the price dialog asks, the service takes the text as typed, and then only the
// tab shown is fetched again. The currency and `wera_food_order` are read at every item fetch.
class OnlineMenuScreenState : public QObject
{
    Q_OBJECT
public:
    enum class Tab { Item, Variation };
    // The price dialog: a title and the current price in, the text entered out (nothing when closed).
    using AskPrice = std::function<QCoro::Task<std::optional<QString>>(QString title, QString current)>;

    explicit OnlineMenuScreenState(QObject *parent = nullptr);

    void setAskPrice(AskPrice ask) { m_ask = std::move(ask); }
    // Starts the chain: items, then variations.
    void open();
    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    bool aggregator() const { return m_aggregator; }
    const QString &currency() const { return m_currency; }
    // The currency right before the price as received; empty without a price.
    QString priceLabel(const QVariant &price) const;

    const OnlineListReply &reply(Tab tab) const { return tab == Tab::Item ? m_lists.items : m_lists.vars; }
    OnlineCategoryModel &categories() { return m_lists.categories; }
    OnlineSearchFilter &itemFilter() { return m_lists.itemFilter; }
    OnlineVariationModel &variations() { return m_lists.variations; }
    OnlineSearchFilter &variationFilter() { return m_lists.variationFilter; }

    void retry(Tab tab);

    // The price dialog of an item (titled with its name) or a variation (its group, then its name
    // on the next line), then the change.
    QCoro::Task<void> editItem(int categoryRow, int itemRow);
    QCoro::Task<void> editVariation(int row);
    QCoro::Task<void> editDialog(QString title, QString current, QString id);

signals:
    void changed();

private:
    QCoro::Task<void> fetchItem();
    QCoro::Task<void> fetchVar();

    AskPrice m_ask;
    Tab m_tab = Tab::Item;
    bool m_aggregator = false;
    QString m_currency;
    OnlineCatalogLists m_lists;
};
