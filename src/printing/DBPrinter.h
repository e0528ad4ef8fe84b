#pragma once

// Category kitchen printers.
class DBPrinter
{
public:
    static constexpr const char *TABLE = "tblprinter";
    static constexpr const char *CREATE_KP
        = "CREATE TABLE IF NOT EXISTS tblprinter(id INTEGER PRIMARY KEY, category_id TEXT, "
          "printer_name TEXT, printer_title TEXT, printer_detail TEXT, advance_printer TEXT, "
          "paper_width TEXT)";
};
