#pragma once

#include "core/Json.h"

#include <QString>
#include <optional>

// The table requests of captain and waiter handhelds, as the local order server receives them.
class HandheldTables
{
public:
    // The reply map to a table request: "key" is the request's name + "Result" and "msg" the list
    // as JSON text; "getCustomTable" with other sittings switched off gets "message" instead.
    // "getMergeTbl" is followed directly by the id of the table that is to absorb others. None
    // when the text is no table request.
    static std::optional<Json> answer(const QString &request);

    static inline const QString SITTING_OFF_MESSAGE = QStringLiteral("Other Sitting is disable");
};
