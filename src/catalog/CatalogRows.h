#pragma once

#include "core/DbTransaction.h"
#include "core/Json.h"

#include <QString>
#include <optional>

namespace CatalogRows {

// Empties a table and fills it with one record per element, all in one transaction: an
// unreadable element or a refused insert leaves the old rows.
template <typename Rec, auto Read, auto Clear, auto Add> bool replaceRows(const Json &list, QString *error)
{
    DbTransaction tx;
    if (!Clear()) {
        *error = QStringLiteral("old rows not deleted");
        return false;
    }
    for (const Json &e : list) {
        if (!e.is_object()) {
            *error = QStringLiteral("an element is not an object");
            return false;
        }
        std::optional<Rec> rec = Read(e, error);
        if (!rec)
            return false;
        if (Add(*rec) < 0) {
            *error = QStringLiteral("row not stored");
            return false;
        }
    }
    if (tx.commit())
        return true;
    *error = QStringLiteral("not committed");
    return false;
}

} // namespace CatalogRows
