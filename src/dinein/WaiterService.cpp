/*
 * Constructs the service as a plain QObject, owned by its parent if one is given.
 */
#include "dinein/WaiterService.h"

WaiterService::WaiterService(QObject *parent)
    : QObject(parent)
{ }
