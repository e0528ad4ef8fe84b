#pragma once

#include "core/DbSchema.h"

#include <QtGlobal>

struct FieldPojo;

// The outlet's custom-field definitions; the service's field id is the row key.
class DBCustFields
{
public:
    static constexpr const char *TABLE = DbSchema::CustFields.name;
    static constexpr const char *CREATE_TBL = DbSchema::CustFields.create;

    // False on failure.
    static bool deleteAll();
    // The new row id (the field's id), -1 when the insert failed.
    static qint64 addField(const FieldPojo &field);
};
