#pragma once

#include "catalog/CatalogJson.h"

#include <QVariantMap>

// One variation option of a dish.
class Pre
{
public:
    Text preid;
    Text pretype; // cat_id of the option's modifier category
    Text prenm;
    Text preprice;
    Text type; // "Single" or "Multi"
    // Working state of the cart-line editor.
    bool selected = false;
    int selectedQty = 0;

    static Pre fromJson(const Json &obj, QString *error = nullptr);
    static Pre fromMap(const QVariantMap &row);
    Json toJson() const;
    QVariantMap toMap(const QString &dishId) const;
    // Option type as stored: "Multi" when unset or empty.
    QString storedType() const { return filled(type) ? *type : QStringLiteral("Multi"); }
};
