#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

class QWidget;

// What the inventory screens open from the areas above them: the PIN pad of the sign-in area.
// Installed at start-up (CheckoutParts::install) or by a test that needs it; unset, it answers
// as closed.
struct InventoryParts {
    // The pad over `context` with `padTitle` above its keys: true once the code matches the PIN
    // setting `pinKey`, false when it is closed.
    std::function<QCoro::Task<bool>(QWidget *context, QString pinKey, QString padTitle)> askPin;

    static InventoryParts &current();
};
