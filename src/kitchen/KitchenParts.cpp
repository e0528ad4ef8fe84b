#include "kitchen/KitchenParts.h"

KitchenParts &KitchenParts::current()
{
    static KitchenParts parts;
    return parts;
}

QCoro::Task<Json> KitchenParts::categories() const
{
    if (!fetchCategories)
        co_return Json::object();
    co_return co_await fetchCategories();
}

QCoro::Task<void> KitchenParts::checkUser(AppScope &scope, std::function<void()> logoutLocal) const
{
    if (checkKitchenUser)
        co_await checkKitchenUser(scope, std::move(logoutLocal));
}

QCoro::Task<void> KitchenParts::signOut(AppScope &scope) const
{
    if (logout)
        co_await logout(scope);
}
