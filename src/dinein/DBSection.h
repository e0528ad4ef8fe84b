#pragma once

// Dining-room sections.
class DBSection
{
public:
    static constexpr const char *TABLE = "tblsection";
    static constexpr const char *CREATE_SEC
        = "CREATE TABLE IF NOT EXISTS tblsection(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "section_id TEXT, section_name TEXT)";
};
