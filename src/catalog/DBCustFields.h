#pragma once

#include "core/DbSchema.h"

#include <QList>

struct FieldPojo;

// The outlet's custom-field definitions; the service's field id is the row key.
class DBCustFields
{
public:
    static constexpr const char *TABLE = DbSchema::CustFields.name;
    static constexpr const char *CREATE_TBL = DbSchema::CustFields.create;

    // Every definition by field id, each with the input a form starts with; a row that cannot be
    // read is left out (and logged).
    static QList<FieldPojo> getList();
    // False on failure.
    static bool deleteAll();
    // The new row id (the field's id), -1 when the insert failed.
    static qint64 addField(const FieldPojo &field);
};
