#pragma once

#include <QtGlobal>

struct FieldPojo;

// The outlet's custom-field definitions; the service's field id is the row key.
class DBCustFields
{
public:
    static constexpr const char *TABLE = "tblcustfields";
    static constexpr const char *CREATE_TBL
        = "CREATE TABLE IF NOT EXISTS tblcustfields(id INTEGER PRIMARY KEY, field_belongs_to TEXT, "
          "field_name TEXT, is_required TEXT, field_type TEXT, options_data TEXT, "
          "default_value TEXT, value TEXT)";

    // False on failure.
    static bool deleteAll();
    // The new row id (the field's id), -1 when the insert failed.
    static qint64 addField(const FieldPojo &field);
};
