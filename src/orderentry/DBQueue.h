#pragma once

// Parked (held) carts.
class DBQueue
{
public:
    static constexpr const char *TABLE = "tblqueue";
    static constexpr const char *CREATE_QUEUE
        = "CREATE TABLE IF NOT EXISTS tblqueue(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "queuedata TEXT, queuetime TEXT)";

    // Empties the table (sign-out); false on failure.
    static bool deleteAll();
};
