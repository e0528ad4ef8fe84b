/*
 * Holds the data behind the table form: the record being edited, the sections loaded for it and
 * the chosen one. fetchSection() fills the sections, picks a starting choice and emits changed();
 * choose() replaces that choice for a new table, and send() turns name and choice into one service
 * call. Until a fetch has set a choice, a save sends nothing.
 */
#include "itemmaster/TableFormState.h"

#include "catalog/dataAPI.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/UiHook.h"
#include "core/api_service.h"
#include "orders/tableAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>

TableFormState::TableFormState(std::optional<Json> record, QObject *parent)
    : QObject(parent)
    , m_record(std::move(record))
{
    if (m_record)
        name = JsonText::get(*m_record, "name", QString());
}

QCoro::Task<TableFormState::Fetched> TableFormState::fetchSection()
{
    QPointer<TableFormState> self(this);
    co_await Platform::clock().delay(FETCH_DELAY_MS);
    // The form can go away during a wait, so the guard is tested before a member is touched.
    if (!self)
        co_return Fetched::Close;
    UiHook::current().showProgress();
    const Json reply = co_await tableAPI::getSection();
    // The spinner goes before the guard is tested, or it would stay up after the form is gone.
    UiHook::current().hideProgress();
    if (!self)
        co_return Fetched::Close;
    if (!reply.is_array()) {
        if (api_service::isNoNetwork(reply))
            ApiResponse::showMsg(tr_("api_no_net_msg"));
        else if (api_service::isFailure(reply))
            ApiResponse::showMsg(tr_("api_catch_error_msg"));
        co_return Fetched::Close;
    }
    m_sections.clear();
    for (const Json &item : reply)
        if (std::optional<SectionPojo> section = SectionPojo::fromJson(item))
            m_sections.append(*section);
    m_chosen.reset();
    if (!m_sections.isEmpty()) {
        if (!m_record) {
            m_chosen = m_sections.first();
        } else {
            const QString sectionId = JsonText::get(*m_record, "section_id", QString());
            for (const SectionPojo &section : std::as_const(m_sections))
                if (section.id == sectionId) {
                    // With section_id "7" among ids 3, 7 and 9 this stops at the second; without a
                    // match the choice stays empty.
                    m_chosen = section;
                    break;
                }
        }
    }
    emit changed();
    co_return Fetched::Loaded;
}

QStringList TableFormState::sectionNames() const
{
    QStringList names;
    for (const SectionPojo &section : m_sections)
        names << section.name.value_or(QString());
    return names;
}

QString TableFormState::chosenName() const
{
    return m_chosen ? m_chosen->name.value_or(QString()) : QString();
}

void TableFormState::choose(int index)
{
    if (!isNew() || index < 0 || index >= m_sections.size())
        return;
    m_chosen = m_sections.at(index);
    emit changed();
}

QCoro::Task<Json> TableFormState::send(bool isDel) const
{
    const QString id = m_record ? JsonText::get(*m_record, "id", QString()) : QString();
    // Deleting needs just the id, so it comes before the choice test: a table whose section is
    // unknown can still be deleted.
    if (isDel && m_record)
        co_return co_await dataAPI::deleteTbl(id);
    if (!m_chosen)
        co_return Json::object();
    if (!m_record)
        co_return co_await dataAPI::insertTbl(name, m_chosen->id);
    co_return co_await dataAPI::updateTbl(name, id, m_chosen->id);
}
