#pragma once

#include "catalog/RecordText.h"

// One variation option of a dish.
class Pre : public RecordText::DishTextRow<Pre>
{
public:
    OptText preid;
    OptText pretype; // cat_id of the option's modifier category
    OptText prenm;
    OptText preprice;
    OptText type; // "Single" or "Multi"
    // Working state of the cart-line editor.
    bool selected = false;
    int selectedQty = 0;

    static constexpr const char *recordName = "option";
    static std::span<const RecordText::TextField<Pre>> textFields();
    // The type as the row holds it; "Multi" when the row has no type column.
    static Pre fromRow(const CatalogSql::Row &row);
    // The stored type is "Multi" when unset or empty.
    QVariantMap toMap(const QString &dishId) const;
    QString storedType() const { return JsonText::filled(type) ? *type : QStringLiteral("Multi"); }
    // A "Single" option: a dish with one prices its lines by its options alone.
    bool isSingle() const { return type.value_or(QString()) == u"Single"; }
};
