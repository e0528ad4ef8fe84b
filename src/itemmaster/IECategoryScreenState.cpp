/*
 * Holds the name and status being edited and picks the service call for them: add, edit or delete.
 */
#include "itemmaster/IECategoryScreenState.h"

#include "catalog/dataAPI.h"

IECategoryScreenState::IECategoryScreenState(std::optional<Json> record, QObject *parent)
    : QObject(parent)
    , m_record(std::move(record))
{
    if (m_record)
        name = JsonText::get(*m_record, "category_name", QString());
}

void IECategoryScreenState::setStatus(const QString &status)
{
    m_status = status;
    emit changed();
}

QCoro::Task<Json> IECategoryScreenState::send(bool isDel) const
{
    // Without a record there is nothing to delete, so this adds whatever `isDel` says. The id is
    // read only past this point.
    if (!m_record)
        co_return co_await dataAPI::addIECategory(name, m_status);
    const QString id = JsonText::get(*m_record, "id", QString());
    if (isDel)
        co_return co_await dataAPI::deleteIECategory(id);
    co_return co_await dataAPI::editIECategory(name, m_status, id);
}
