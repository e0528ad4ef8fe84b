#pragma once

#include "core/Json.h"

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
};
