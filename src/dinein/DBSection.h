#pragma once

#include <QtGlobal>

struct SectionPojo;

// Dining-room sections.
class DBSection
{
public:
    static constexpr const char *TABLE = "tblsection";
    static constexpr const char *CREATE_SEC
        = "CREATE TABLE IF NOT EXISTS tblsection(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "section_id TEXT, section_name TEXT)";

    // False on failure.
    static bool deleteAll();
    // The new row id, -1 when the insert failed.
    static qint64 addSection(const SectionPojo &section);
};
