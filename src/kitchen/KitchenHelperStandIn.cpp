#include "kitchen/KitchenHelperStandIn.h"

namespace {
QList<KitchenHelperStandIn::Message> &standInMessages()
{
    static QList<KitchenHelperStandIn::Message> list;
    return list;
}
QList<KitchenHelperStandIn::StatusChange> &standInStatusChanges()
{
    static QList<KitchenHelperStandIn::StatusChange> list;
    return list;
}
} // namespace

void KitchenHelperStandIn::addToDb(const QString &json, const QString &source)
{
    standInMessages().append({json, source});
}

void KitchenHelperStandIn::updateDetailStatus(const QString &status, const QString &detailId)
{
    standInStatusChanges().append({status, detailId});
}

const QList<KitchenHelperStandIn::Message> &KitchenHelperStandIn::messages()
{
    return standInMessages();
}

const QList<KitchenHelperStandIn::StatusChange> &KitchenHelperStandIn::statusChanges()
{
    return standInStatusChanges();
}

void KitchenHelperStandIn::clear()
{
    standInMessages().clear();
    standInStatusChanges().clear();
}
