/*
 * Reads a sign-in reply in two stages. A fault up to `success` rejects the whole reply through
 * finish(), while a later one goes through stop(), which logs it and still returns a record
 * without writing *error.
 */
#include "signin/MasterLogin.h"

#include "core/AppConst.h"

std::optional<MasterLogin> MasterLogin::fromJson(const Json &j, QString *error)
{
    JsonText::Reader r(j);
    MasterLogin m;
    m.success = r.integer("success");
    if (!r.ok())
        return r.finish(std::move(m), "sign-in reply", error);

    // From here a fault ends the reading and the record keeps what came before it.
    const auto stop = [&m](const QString &why) {
        AppConst::printLog(QVariant(u"sign-in reply: "_qs + why));
        // This empties m, so a call to stop() has to be returned at once.
        return std::move(m);
    };
    QString why;
    if (!r.isNull("role"))
        m.role = r.form("role");
    m.message = r.isNull("message") ? QString(u""_qs) : r.form("message");
    // The nested parser reports through `why`, not through the reader, so its failure is tested
    // here and not by r.ok().
    if (!r.isNull("restaurant") && !(m.restaurant = Restaurant::fromJson(j.at("restaurant"), &why)))
        return stop(why);
    m.username = r.form("username");
    m.outletCount = r.integer("outlet_count").value_or(0);
    if (!r.ok())
        return stop(r.error());
    m.brandUserId = r.form("brand_user_id");
    if (!r.isNull("user_data") && !(m.userData = UserData::fromJson(j.at("user_data"), &why)))
        return stop(why);
    m.waiters = r.list<Waiter>("waiters", [](const Json &e, QString *whyNot) { return Waiter::fromJson(e, whyNot); });
    if (!r.ok())
        return stop(r.error());
    return m;
}
