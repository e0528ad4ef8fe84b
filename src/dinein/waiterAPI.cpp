#include "dinein/waiterAPI.h"

#include "core/AppConst.h"
#include "core/api_service.h"
#include "itemmaster/cuisineDishAPI.h"

QCoro::Task<std::variant<Json, QList<Waiter>>> waiterAPI::getSalesman()
{
    api_service::Form form = cuisineDishAPI::outletForm();
    const Json reply = co_await api_service::apiPostHeaderService(QStringLiteral("get_salesman"), std::move(form));
    if (!reply.is_array())
        co_return reply;
    QList<Waiter> out;
    if (reply.is_array()) {
        try {
            for (const Json &e : reply)
                out.append(Waiter::fromJson(e));
        } catch (const std::exception &e) {
            AppConst::printLogString(u"get_salesman: "_qs + QString::fromUtf8(e.what()));
            co_return Json {{"success", api_service::FAILURE}};
        }
    }
    co_return out;
}
