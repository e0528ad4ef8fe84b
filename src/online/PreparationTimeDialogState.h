#pragma once

#include <QList>
#include <QString>
#include <optional>

// How long the kitchen needs for a WeraFoods order being accepted: 15, 30 or 45 minutes, an hour,
// or minutes typed in. No row is chosen when it opens.
class PreparationTimeDialogState
{
public:
    static constexpr int NONE = -1;
    static constexpr int CUSTOM = 0;

    struct Row {
        QString label;
        int minutes; // CUSTOM: the typed minutes
    };
    // The rows in the order shown, labels in the current language.
    static QList<Row> rows();

    int selected() const { return m_selected; }
    void select(int minutes) { m_selected = minutes; }
    bool isCustom() const { return m_selected == CUSTOM; }

    // What a submit closes with: the chosen minutes as text, or the typed text for custom. None
    // while no row is chosen: a submit then says "empty_value" and the dialog stays open.
    std::optional<QString> result(const QString &typed) const;

private:
    int m_selected = NONE;
};
