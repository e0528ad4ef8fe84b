/*
 * Loads a list, lets a picker choose one entry from it and emits `changed` as either moves. `tap`
 * loads first when there is no list, otherwise it opens the picker at once; `open` does nothing
 * until a picker is set. Loads and forgetting resets raise `m_generation`, by which a late reply
 * is known and dropped.
 */
#include "inventory/EntryPickChoice.h"

#include "core/AppLocalizations.h"
#include "itemmaster/cuisineDishAPI.h"

#include <QPointer>

EntryPickChoice::Setup EntryPickChoice::suppliers()
{
    return {[](QObject *ctx) { return cuisineDishAPI::getSuppliers(ctx); }, "supplier_name", "select_supplier", {}};
}

EntryPickChoice::Setup EntryPickChoice::locations()
{
    return {[](QObject *) { return cuisineDishAPI::getLocations(); }, "name", "select_location", {}};
}

EntryPickChoice::EntryPickChoice(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
{ }

QString EntryPickChoice::chosenText(const char *key) const
{
    if (!m_chosen || !m_chosen->contains(key))
        return QString();
    return JsonText::text(m_chosen->at(key));
}

QString EntryPickChoice::controlText() const
{
    return m_chosen ? chosenText(m_setup.shownKey) : tr_(m_setup.noneKey);
}

QCoro::Task<void> EntryPickChoice::load(bool show)
{
    const int generation = ++m_generation;
    m_list.reset();
    emit changed();
    if (!m_setup.fetch)
        co_return;
    m_loading = true;
    // The object may be destroyed during the wait, so it is checked before any member is touched.
    QPointer<EntryPickChoice> self(this);
    const Json reply = co_await m_setup.fetch(this);
    // A later load, or a reset, owns the list now.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    // A reply that is no array leaves the list unset, so the next tap loads again.
    if (!reply.is_array()) {
        emit changed();
        co_return;
    }
    m_list = reply;
    emit changed();
    if (show)
        co_await open();
}

QCoro::Task<void> EntryPickChoice::open()
{
    if (!m_list || !m_setup.pick)
        co_return;
    QPointer<EntryPickChoice> self(this);
    // A copy, since a load or reset may clear `m_list` while the picker is open.
    const Json list = *m_list;
    const std::optional<Json> picked = co_await m_setup.pick(list);
    if (!self || !picked || !picked->is_object())
        co_return;
    m_chosen = *picked;
    emit changed();
}

QCoro::Task<void> EntryPickChoice::tap()
{
    if (!loaded())
        co_await load(true);
    else
        co_await open();
}

void EntryPickChoice::reset(bool forgetList)
{
    m_chosen.reset();
    if (forgetList) {
        // The running load now returns early without clearing `m_loading`, so that is done here.
        ++m_generation;
        m_loading = false;
        m_list.reset();
    }
    emit changed();
}
