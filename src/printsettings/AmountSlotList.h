#pragma once

#include <QStringList>

// The quick amounts stored as `weight_amount`: the payment dialogs' cash chips and the weight
// dialog's choices. Edited in memory; stored only by submit().
class AmountSlotList
{
public:
    // The stored pieces, or the built-in amounts when nothing is stored.
    AmountSlotList();

    const QStringList &amounts() const { return m_slots; }
    // Appends the typed amount in the outlet's format unless that text is already a slot. An empty
    // text, or one that is no number, adds nothing; false then and for a repeat.
    bool add(const QString &typed);
    void remove(int index);
    // Stores the slots joined with ","; false (nothing stored) when none is left.
    bool submit() const;

private:
    QStringList m_slots;
};
