#pragma once

// Ready-made line comments; the service's comment id is the row key.
class DBItemComment
{
public:
    static constexpr const char *TABLE = "tblitemcomment";
    static constexpr const char *CREATE_CMT
        = "CREATE TABLE IF NOT EXISTS tblitemcomment(id INTEGER PRIMARY KEY, comment TEXT)";
};
