#pragma once

#include <QMetaType>
#include <QStringView>
#include <QVariant>
#include <optional>

// What a line dialog closed with: a new line, or none to delete the edited line.
template <typename Line> struct InvLineOutcome {
    std::optional<Line> line;
    bool isDelete() const { return !line; }

    // The value the dialog closed with: a line, the text `deleteText`, or nothing.
    static std::optional<InvLineOutcome> of(const std::optional<QVariant> &value, QStringView deleteText)
    {
        if (!value)
            return std::nullopt;
        if (value->typeId() == QMetaType::QString)
            return value->toString() == deleteText ? std::optional(InvLineOutcome {}) : std::nullopt;
        if (!value->canConvert<Line>())
            return std::nullopt;
        return InvLineOutcome {value->value<Line>()};
    }
};
