#pragma once

#include <QString>
#include <optional>

// The table lists of captain and waiter handhelds, as the local order server answers them.
class HandheldTables
{
public:
    // The reply to a table request: "key" is the request's name + "Result" and "msg" the list
    // as JSON text; "getCustomTable" with other sittings switched off gets "message" instead.
    // "getMergeTbl" is followed directly by the id of the table that is to absorb others, which
    // the store binds as a value. None when the text is no table request.
    static std::optional<QString> answer(const QString &request);
};
