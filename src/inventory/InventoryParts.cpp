/*
 * Keeps one shared set of hooks, created on first use.
 */
#include "inventory/InventoryParts.h"

InventoryParts &InventoryParts::current()
{
    static InventoryParts parts;
    return parts;
}
