#pragma once

#include "core/DbSchema.h"

#include <QList>
#include <QtGlobal>

struct SectionPojo;

// Dining-room sections.
class DBSection
{
public:
    static constexpr const char *TABLE = DbSchema::Section.name;
    static constexpr const char *CREATE_SEC = DbSchema::Section.create;

    // False on failure.
    static bool deleteAll();
    // The new row id, -1 when the insert failed.
    static qint64 addSection(const SectionPojo &section);
    // Every section in stored order.
    static QList<SectionPojo> getSections();
};
