/*
 * Holds the one shared set of hooks, created empty on first use.
 */
#include "history/OrderChangeParts.h"

OrderChangeParts &OrderChangeParts::current()
{
    static OrderChangeParts parts;
    return parts;
}
