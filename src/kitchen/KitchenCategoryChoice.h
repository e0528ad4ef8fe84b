#pragma once

#include "catalog/CuisinePojo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kitchen {

// The kitchen category dialog without its widgets: the local categories and the ids ticked, in the
// order they were ticked (the given ones first). Ids no longer in the table stay chosen.
class KitchenCategoryChoice
{
public:
    explicit KitchenCategoryChoice(QStringList given = {});

    QList<CuisinePojo> categories;
    QStringList chosen;

    void load();
    bool isChosen(const QString &id) const { return chosen.contains(id); }
    // A chosen id loses its first occurrence, another one is added at the end.
    void toggle(const QString &id);
    // What a save hands back: the ids joined with ",", "" when none.
    QString saved() const { return chosen.join(QLatin1Char(',')); }
};

} // namespace kitchen
