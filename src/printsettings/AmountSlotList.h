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
    enum class Added { Yes, AlreadyThere, Nothing, NotANumber };
    // Appends the typed amount in the outlet's format unless that text is already a slot. Nothing
    // typed adds nothing; neither does a text that is no number (a lone point), which the readers
    // of the slots could not take.
    Added add(const QString &typed);
    void remove(int index);
    // Stores the slots joined with ","; false (nothing stored) when none is left.
    bool submit() const;

private:
    QStringList m_slots;
};
