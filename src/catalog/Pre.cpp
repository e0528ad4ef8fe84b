/*
 * Supplies the field table of a dish's Pre entry and adjusts how its type is read from and written
 * to a row; the rest is left to DishTextRow.
 */
#include "catalog/Pre.h"

std::span<const RecordText::TextField<Pre>> Pre::textFields()
{
    // Static because the returned span does not own the array.
    static const RecordText::TextField<Pre> fields[] = {
        {&Pre::preid, "preid", "pre_id", RecordText::Read::Form},
        {&Pre::pretype, "pretype", "pre_type", RecordText::Read::Form},
        {&Pre::prenm, "prenm", "pre_name", RecordText::Read::String},
        {&Pre::preprice, "preprice", "pre_price", RecordText::Read::Form},
        {&Pre::type, "type", "type", RecordText::Read::FormIfPresent},
    };
    return fields;
}

Pre Pre::fromRow(const CatalogSql::Row &row)
{
    Pre p = DishTextRow::fromRow(row);
    // Applies only when the select lacks the column, not when its value is NULL.
    if (!row.contains(QLatin1StringView("type")))
        p.type = QStringLiteral("Multi");
    return p;
}

QVariantMap Pre::toMap(const QString &dishId) const
{
    QVariantMap m = DishTextRow::toMap(dishId);
    // Inserted after the base call, so it replaces any type already in the map.
    m.insert(QStringLiteral("type"), storedType());
    return m;
}
