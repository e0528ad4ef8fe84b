#include "dinein/tableAPI.h"

#include "core/api_service.h"
#include "itemmaster/cuisineDishAPI.h"

QCoro::Task<Json> tableAPI::getSection()
{
    api_service::Form form = cuisineDishAPI::outletForm();
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("get_all_section"), std::move(form));
}
