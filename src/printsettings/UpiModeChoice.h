#pragma once

#include "catalog/PaymentMode.h"

#include <QList>
#include <optional>

// The payment mode whose payments show the UPI QR first, stored as `upi_pm`: at most one of the
// outlet's modes, changed in memory until saved.
class UpiModeChoice
{
public:
    UpiModeChoice();

    const QList<PaymentMode> &modes() const { return m_modes; }
    // The index of the chosen mode, or -1.
    int selected() const { return m_selected; }
    // A tap on a mode: it becomes the only one chosen; on the chosen one, none is.
    void tap(int index);
    // Stores the chosen mode's id and gives its name; none (nothing stored) without a choice.
    std::optional<QString> save() const;

private:
    QList<PaymentMode> m_modes;
    int m_selected = -1;
};
