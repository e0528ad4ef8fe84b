/*
 * Declares the section record, whose id is plain text while its name may be unset.
 */
#pragma once

#include "core/Json.h"

#include <QVariantMap>
#include <optional>

// One dining-room section.
struct SectionPojo {
    QString id;
    OptText name;

    static std::optional<SectionPojo> fromJson(const Json &obj, QString *error = nullptr);
    QVariantMap toMap() const;
    static SectionPojo fromMap(const QVariantMap &row);
};
