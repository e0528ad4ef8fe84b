#pragma once

#include "core/Json.h"
#include "orders/AddressPojo.h"
#include "orders/OutletVisited.h"
#include "orders/TopItems.h"

#include <QList>
#include <QString>
#include <optional>

// The figures of the customer chosen for the open order, as the customer detail dialog loads them.
// Figures keep the text form of the number or text the service sends; a missing or null figure is
// "", so a box or section without it stays hidden.
struct CustStatisticsPojo {
    std::optional<qint64> success {};
    OptText name {};
    OptText phone_no {};
    OptText email {};
    QString points {};
    OptText address {};
    std::optional<QList<AddressPojo>> address_json {};
    OptText tax_id {};
    QString total_orders {};
    QString total_spend_amount {};
    std::optional<QList<OutletVisited>> outlet_visited {};
    OptText last_order_time {};
    QString last_order_no {};
    QString last_order_amount {};
    OptText last_order_outlet {};
    std::optional<QList<TopItems>> top_items {};

    // None (with the reason in *error) when obj is no object or a value is of another kind.
    static std::optional<CustStatisticsPojo> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;

    // A figure: a number or a text as its text; missing or null as ""; any other kind fails the read.
    static QString figure(JsonText::Reader &r, const char *key);

    bool operator==(const CustStatisticsPojo &) const = default;
};
