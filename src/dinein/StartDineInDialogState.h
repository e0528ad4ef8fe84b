#pragma once

#include "orders/Waiter.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The start dialog without its widgets: which fields it shows, the cashiers with the signed-in
// one preselected, the firm's checks and the result map.
class StartDineInDialogState
{
public:
    // dineinView: tables held on the service, where only the number of guests is asked.
    StartDineInDialogState(bool dineinView, bool userSelection);

    bool showCustomer() const { return !m_dineinView; }
    bool showCashier() const { return !m_dineinView && m_userSelection; }
    // Customer name and phone must be given (one firm asks for them).
    bool customerRequired = false;

    QList<Waiter> cashiers;
    std::optional<Waiter> selected;
    // Reads the cashiers once and preselects the one whose id is the signed-in staff member's.
    void load();

    std::optional<QString> nameError(const QString &name) const;
    std::optional<QString> phoneError(const QString &phone) const;
    // "name", "phone", "noofppl", and "cashier" (a Waiter, or nothing) only while its field shows.
    QVariantMap result(const QString &name, const QString &phone, const QString &guests) const;

private:
    bool m_dineinView;
    bool m_userSelection;
};
