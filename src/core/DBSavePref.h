#pragma once

#include "core/DbSchema.h"

#include <QString>
#include <optional>

// The settings table: one row per key, values as text. Only KeyConst uses it.
//
// Reads are served from a copy of what was last read or written, since this process is the table's
// only writer; a rolled-back transaction or a closed connection drops the copy, so nothing that the
// database no longer holds is ever served.
class DBSavePref
{
public:
    static constexpr const char *TABLE = DbSchema::SavePref.name;
    static constexpr const char *CREATE_SP = DbSchema::SavePref.create;

    // The stored value; nullopt when there is no row, its value is NULL or the read failed.
    static std::optional<QString> getValue(const QString &key);
    static bool keyExist(const QString &key);
    // Inserts a new row; its row id, or -1 on failure (a second insert of a key fails).
    static qint64 addSP(const QString &key, const QString &value);
    // Sets the value of an existing row; false on failure.
    static bool updateSP(const QString &key, const QString &value);
    // Writes the value with one statement, whether or not the key exists; false on failure.
    static bool upsert(const QString &key, const QString &value);

    static void clearCache();
};
