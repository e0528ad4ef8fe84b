/*
 * Keeps the section being edited and its new name, and sends it.
 */
#include "itemmaster/SectionScreenState.h"

#include "catalog/dataAPI.h"

SectionScreenState::SectionScreenState(std::optional<SectionPojo> section)
    : m_section(std::move(section))
{
    // A section without a name starts as an empty text.
    if (m_section)
        name = m_section->name.value_or(QString());
}

QCoro::Task<Json> SectionScreenState::send() const
{
    if (!m_section)
        co_return co_await dataAPI::insertSection(name);
    co_return co_await dataAPI::updateSection(name, m_section->id);
}
