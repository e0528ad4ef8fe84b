#pragma once

#include "catalog/FieldPojo.h"

// Customer records shared by the tests that send customers to the service.
namespace CustomerFixtures {

// The answer to the outlet's diet field: one choice of a radio-button field.
inline FieldPojo diet()
{
    FieldPojo f;
    f.id = 3;
    f.fieldBelongsTo = QStringLiteral("customer");
    f.fieldName = QStringLiteral("Diet");
    f.fieldType = QStringLiteral("radio_button");
    f.value = QStringLiteral("Vegan");
    return f;
}

} // namespace CustomerFixtures
