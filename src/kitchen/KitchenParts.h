#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <functional>

class AppScope;

// What the kitchen screens use of the areas above the kitchen: the outlet's categories from the
// service (item master), the check of the device code and the staff sign-out (dine-in). Installed
// at start-up (AppWiring::install) or by a test that needs them; unset members do nothing: no
// categories come (an empty map), the check passes, the sign-out does nothing.
struct KitchenParts {
    std::function<QCoro::Task<Json>()> fetchCategories;
    // A refused code signs out through `logoutLocal`.
    std::function<QCoro::Task<void>(AppScope &scope, std::function<void()> logoutLocal)> checkKitchenUser;
    // The kitchen manager's sign-out on the service, then the new route stack.
    std::function<QCoro::Task<void>(AppScope &scope)> logout;

    static KitchenParts &current();
    QCoro::Task<Json> categories() const;
    QCoro::Task<void> checkUser(AppScope &scope, std::function<void()> logoutLocal) const;
    QCoro::Task<void> signOut(AppScope &scope) const;
};
