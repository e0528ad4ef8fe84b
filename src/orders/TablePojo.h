#pragma once

#include "core/Json.h"

#include <QMetaType>
#include <QVariantMap>
#include <optional>

// One dining table as the service lists it.
struct TablePojo {
    QString id;
    OptText indexOrdering; // only when sent
    OptText name;
    OptText status;
    OptText sectionId; // only when sent
    OptText pin; // only when sent and not null

    // Any value of id, section_id and pin is read as text; name and status must be text or null.
    static std::optional<TablePojo> fromJson(const Json &obj, QString *error = nullptr);
    // The six service keys, null for what is not held.
    Json toJson() const;
    // The row of a new table: free whatever its status, its id as row id and table_id, and a
    // section only when known.
    QVariantMap toMap() const;
    // Id, name and status of a tbltable row; the other fields stay unset.
    static TablePojo fromMap(const QVariantMap &row);
};

Q_DECLARE_METATYPE(TablePojo)
