#pragma once

#include "catalog/RecordText.h"

// One member of a combo or package dish.
class ComboItem : public RecordText::DishTextRow<ComboItem>
{
public:
    OptText itemId;
    OptText itemName;
    OptText qty;

    static constexpr const char *recordName = "combo member";
    static std::span<const RecordText::TextField<ComboItem>> textFields();
};
