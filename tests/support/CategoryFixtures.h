#pragma once

#include "catalog/DBCuisine.h"

#include <QTest>

// Categories of the local catalog for the tests that read them.
namespace CategoryFixtures {

inline void addCategory(const QString &id, const QString &name)
{
    CuisinePojo c;
    c.cuisineId = id;
    c.cuisineName = name;
    QVERIFY(DBCuisine::addCuisine(c) > 0);
}

} // namespace CategoryFixtures
