#pragma once

#include "catalog/RecordText.h"

#include <QVariantMap>

// One modifier category of a dish, with its selection limits.
class ModifierCat
{
public:
    OptText catId;
    OptText catName;
    std::optional<int> modifierSelection; // most picks; 0 no limit, 1 exclusive
    int minSelection = 0;
    // Working state of the cart-line editor.
    int picked = 0;

    static std::optional<ModifierCat> fromJson(const Json &obj, QString *error = nullptr);
    static ModifierCat fromMap(const QVariantMap &row);
    Json toJson() const;
    QVariantMap toMap(const QString &dishId) const;
};
