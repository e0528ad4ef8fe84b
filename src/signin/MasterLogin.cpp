#include "signin/MasterLogin.h"

#include "core/AppConst.h"

MasterLogin MasterLogin::fromJson(const Json &j)
{
    MasterLogin m;
    m.success = JsonText::integerOrNull(j, "success");
    if (!j.is_object())
        return m;
    try {
        if (!JsonText::isNull(j, "role"))
            m.role = JsonText::get(j, "role");
        m.message = JsonText::get(j, "message", QString(u""_qs), true);
        if (!JsonText::isNull(j, "restaurant"))
            m.restaurant = Restaurant::fromJson(j.at("restaurant"));
        m.username = JsonText::get(j, "username");
        m.outletCount = JsonText::integerOrNull(j, "outlet_count").value_or(0);
        m.brandUserId = JsonText::get(j, "brand_user_id");
        if (!JsonText::isNull(j, "user_data"))
            m.userData = UserData::fromJson(j.at("user_data"));
        if (!JsonText::isNull(j, "waiters")) {
            const Json &list = j.at("waiters");
            if (!list.is_array())
                throw std::runtime_error("waiters: expected a list");
            QList<Waiter> waiters;
            for (const Json &w : list)
                waiters.append(Waiter::fromJson(w));
            m.waiters = std::move(waiters);
        }
    } catch (const std::exception &e) {
        AppConst::printLog(QVariant(u"sign-in reply: "_qs + QString::fromUtf8(e.what())));
    }
    return m;
}
