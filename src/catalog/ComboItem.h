#pragma once

#include "catalog/CatalogJson.h"

#include <QVariantMap>

// One member of a combo or package dish.
class ComboItem
{
public:
    Text itemId;
    Text itemName;
    Text qty;

    static ComboItem fromJson(const Json &obj, QString *error = nullptr);
    static ComboItem fromMap(const QVariantMap &row);
    Json toJson() const;
    QVariantMap toMap(const QString &dishId) const;
};
