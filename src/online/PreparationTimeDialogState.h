#pragma once

#include "core/AmountInput.h"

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

    // The most minutes custom takes: a day.
    static constexpr int MOST_MINUTES = 1440;
    // What custom takes, as the other keypads read their figures: whole minutes, 1 to MOST_MINUTES.
    static AmountInput customMinutes() { return AmountInput::quantity().between(1, MOST_MINUTES); }

    // What a submit closes with: the chosen minutes as text, or the typed minutes for custom (as
    // a number, "020" as "20"). None while no row is chosen (a submit then says "empty_value" and
    // the dialog stays open) or while custom holds no minutes customMinutes() takes.
    std::optional<QString> result(const QString &typed) const;

private:
    int m_selected = NONE;
};
