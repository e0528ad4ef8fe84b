/*
 * Holds the edited name beside the record it came from and chooses insert, update or delete from
 * the two.
 */
#include "itemmaster/PaymentTypeScreenState.h"

#include "catalog/dataAPI.h"

PaymentTypeScreenState::PaymentTypeScreenState(std::optional<Json> record)
    : m_record(std::move(record))
{
    if (m_record)
        name = JsonText::get(*m_record, "type", QString());
}

bool PaymentTypeScreenState::onlyOne() const
{
    if (!m_record || !m_record->is_object())
        return false;
    // A missing or non-numeric "cnt" counts as not the only one, so it does not block a delete.
    const auto cnt = m_record->find("cnt");
    return cnt != m_record->end() && cnt->is_number() && cnt->get<double>() == 1.0;
}

QCoro::Task<Json> PaymentTypeScreenState::send(bool isDel) const
{
    // Without a record there is no id, so this inserts whatever isDel says.
    if (!m_record)
        co_return co_await dataAPI::insertPT(name);
    const QString id = JsonText::get(*m_record, "id", QString());
    if (isDel)
        co_return co_await dataAPI::deletePT(id);
    co_return co_await dataAPI::updatePT(name, id);
}
