#pragma once

// One cart line; its fields and JSON forms come with the order records.
class DishOrderPojo
{
public:
    DishOrderPojo() = default;
};
