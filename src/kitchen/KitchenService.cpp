#include "kitchen/KitchenService.h"

KitchenService::KitchenService(QObject *parent)
    : QObject(parent)
{ }
