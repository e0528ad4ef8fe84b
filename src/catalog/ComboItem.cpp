#include "catalog/ComboItem.h"

std::span<const RecordText::TextField<ComboItem>> ComboItem::textFields()
{
    static const RecordText::TextField<ComboItem> fields[] = {
        {&ComboItem::itemId, "item_id", "combo_id", RecordText::Read::Form},
        {&ComboItem::itemName, "item_name", "combo_name", RecordText::Read::String},
        {&ComboItem::qty, "qty", "combo_qty", RecordText::Read::Form},
    };
    return fields;
}
