/*
 * Sends the two sign-up forms and fetches the business types. Each request hides its spinner
 * before any failure is reported, and each hands back an empty value when the reply has the wrong
 * shape, so callers needn't check for that.
 */
#include "signin/adminAPI.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/UiHook.h"

namespace {

// A form post without header under the spinner; anything but a map becomes an empty map.
QCoro::Task<Json> postForMap(QString endpoint, api_service::Form form)
{
    UiHook::current().showProgress();
    // The parameters are taken by value so that the coroutine owns them while it is suspended
    // here.
    Json reply = co_await api_service::apiPostService(std::move(endpoint), std::move(form));
    UiHook::current().hideProgress();
    ApiResponse::showFailure(reply);
    co_return reply.is_object() ? reply : Json::object();
}

} // namespace

QCoro::Task<QList<Type>> adminAPI::getTypes(bool isShow)
{
    if (isShow)
        UiHook::current().showProgress();
    const Json reply = co_await api_service::apiGetService();
    if (isShow)
        UiHook::current().hideProgress();
    ApiResponse::showFailure(reply, [] { getTypes(true); });
    if (!reply.is_array())
        co_return QList<Type>();
    QString why;
    std::optional<QList<Type>> types = JsonText::readList<Type>(reply, &Type::fromJson, &why);
    // An unreadable list puts its reason in the log and a general message before the user; the
    // caller gets an empty list, as for a reply that is no array.
    if (!types) {
        AppConst::printLog(QVariant(u"get_business_types: "_qs + why));
        ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    }
    co_return types.value_or(QList<Type>());
}

QCoro::Task<Json> adminAPI::brand_signup(api_service::Form form)
{
    return postForMap(QStringLiteral("register_brand"), std::move(form));
}

QCoro::Task<Json> adminAPI::addQuote(api_service::Form form)
{
    return postForMap(QStringLiteral("add_quotes"), std::move(form));
}
