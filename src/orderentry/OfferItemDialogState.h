#pragma once

#include "catalog/DishPojo.h"
#include "core/Json.h"
#include "orderentry/OfferHelper.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The free-dish choice of a buy-and-get offer without its widgets: the free dishes, how many
// units may be chosen, and the dishes chosen so far with their quantities.
class OfferItemDialogState
{
public:
    explicit OfferItemDialogState(Json offer);

    // Loads the free dishes of the offer.
    void getData();
    // "select_items (allow_items)" with the allowed number.
    QString title() const;

    // None when the plus was taken, else the refusal to show.
    std::optional<QString> plus(const QString &dishId);
    void minus(const QString &dishId);
    // The chosen quantity of the dish, 0 when not chosen.
    int qtyOf(const QString &dishId) const;
    // Runs the add action for every chosen dish in the order chosen.
    void save(const OfferHelper::AddAction &add) const;

    const QList<DishPojo> &dishes() const { return m_dishes; }
    int allowed() const { return m_allowed; }
    int chosenCount() const { return m_chosenCount; }
    const QStringList &chosenIds() const { return m_chosenIds; }
    const Json &offer() const { return m_offer; }

private:
    Json m_offer;
    QList<DishPojo> m_dishes;
    int m_allowed = 0;
    int m_chosenCount = 0;
    QStringList m_chosenIds;
    QStringList m_chosenQtys; // whole numbers as text, parallel to m_chosenIds
};
