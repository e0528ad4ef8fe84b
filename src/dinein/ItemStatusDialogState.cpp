/*
 * Orders the kitchen statuses by their place in a fixed list, not by the number in the code, and
 * lets a line move only to a later place.
 */
#include "dinein/ItemStatusDialogState.h"

const QStringList &ItemStatusDialogState::codes()
{
    static const QStringList kitchenOrder {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("2")};
    return kitchenOrder;
}

ItemStatusDialogState::ItemStatusDialogState(QString current)
    : current(std::move(current))
{ }

bool ItemStatusDialogState::reached(const QString &code) const
{
    const qsizetype step = codes().indexOf(code);
    if (step < 0)
        return false;
    // With current "4" at place 2, "1" at place 1 is reached and "2" at place 3 is not. An unknown
    // current gives -1, leaving just the first code reached.
    return step == 0 || step <= codes().indexOf(current);
}

std::optional<QString> ItemStatusDialogState::choose(const QString &code) const
{
    if (!codes().contains(code) || reached(code))
        return std::nullopt;
    return code;
}
