#pragma once

struct DishOrderPojo;

// Takes the taxes off the take-away lines while the remove-taxes switch is on, and puts them
// back when it is off. A line's own prices are saved the first time it is touched and always
// restored from there.
class ItemHelper
{
public:
    // The cart line at `index` priced again, then the totals.
    static void modifyItem(int index);
    // Every cart line and then every offer line, then the totals once; nothing for an empty cart.
    static void modifyItems();
    static void reprice(DishOrderPojo &line);
};
