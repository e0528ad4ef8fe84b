/*
 * Turns the collected lines of an add screen into a plain post, a purchase from the picked
 * supplier, or a load of the supplier list. sendStep gets its question from ask, waits for the
 * answer, and lets act choose the step from both. The list and the pick in m_suppliers are read
 * once for the question and again after the answer, so they may change in between. What differs
 * between the stock and recipe screens arrives as data in AddSetup.
 */
#include "inventory/AddEntryState.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "itemmaster/cuisineDishAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>

namespace AddEntryConfirm {

// Only a loaded, non-empty list without a pick gets the supplier question; every other state gets
// the screen's own question, where "no" means cancel.
Ask ask(const EntryPickChoice &suppliers, const QString &plainMessageKey, bool noteWhenNotLoaded)
{
    const bool chosen = suppliers.chosen().has_value();
    if (suppliers.loaded() && !suppliers.loadedEmpty() && !chosen)
        return {QStringLiteral("add_stock_select_supplier_alert_msg"), QStringLiteral("no_complete"), false};
    // No note while no supplier can be picked: "yes" only loads the list then.
    const bool note = chosen && (suppliers.loaded() || noteWhenNotLoaded);
    // For a pick whose list is no longer loaded, note equals noteWhenNotLoaded: the stock screen
    // (true) offers it, the recipe screen (false) does not. Without a pick it is false.
    return {plainMessageKey, QStringLiteral("txt_no"), note};
}

// The order of the checks matters: "no" is judged by the question that was shown, "yes" by the
// suppliers as they are now.
Act act(const EntryPickChoice &suppliers, const Ask &asked, const std::optional<EntryAnswer> &answer)
{
    if (!answer)
        return Act::Nothing;
    // The label key tells the two questions apart, so changing "no_complete" in ask alone would
    // turn this post into a cancel.
    if (answer->btn == u"no")
        return asked.noLabelKey == u"no_complete" ? Act::PostPlain : Act::Nothing;
    if (answer->btn != u"yes")
        return Act::Nothing;
    // A pick stands even when a later read of the list came back empty.
    if (suppliers.chosen())
        return Act::PostWithSupplier;
    // An empty list offers nothing to pick, so asking for a supplier again would never let the
    // lines through.
    if (suppliers.loadedEmpty())
        return Act::PostPlain;
    // Reached without a pick, when the list is either not loaded or loaded with entries.
    return Act::LoadSuppliers;
}

// Needs a pick, which act guarantees by returning PostWithSupplier only when one exists. The date
// is that of the platform clock at posting, such as "2024-03-05" for 5 March 2024.
Json supplierTail(const EntryPickChoice &suppliers, const QString &note)
{
    Json tail = Json::object();
    tail["purchase_date"] = JsonText::toStd(Platform::clock().now().date().toString(u"yyyy-MM-dd"_qs));
    tail["notes"] = JsonText::toStd(note);
    tail["shipping_address"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestaurantAddress));
    tail["supplier_id"] = JsonText::toStd(suppliers.chosenText("supplier_id"));
    tail["status"] = "3";
    return tail;
}

} // namespace AddEntryConfirm

template <typename Form>
AddEntryState<Form>::AddEntryState(AddSetup setup, QObject *parent)
    : Base(std::move(setup.form), parent)
    , m_withSupplier(std::move(setup.withSupplier))
    , m_messageKey(std::move(setup.messageKey))
    , m_noteWhenNotLoaded(setup.noteWhenNotLoaded)
    , m_forgetSuppliers(setup.forgetSuppliers)
    , m_suppliers(EntryPickChoice::suppliers())
{
    // A change in the list or pick is passed on as a change of the whole state, so listeners need
    // only one signal.
    QObject::connect(&m_suppliers, &EntryPickChoice::changed, this, &EntryStateBase::changed);
}

template <typename Form> QCoro::Task<void> AddEntryState<Form>::sendStep()
{
    const AddEntryConfirm::Ask asked = AddEntryConfirm::ask(m_suppliers, m_messageKey, m_noteWhenNotLoaded);
    // Without a confirm callback nothing is posted, not even plainly.
    if (!this->dialogs.confirm)
        co_return;
    // The state can be destroyed while the question is open; no member may be touched after the
    // wait until this pointer has been checked.
    QPointer<EntryStateBase> self(this);
    const std::optional<EntryAnswer> answer = co_await this->dialogs.confirm(
        tr_(asked.messageKey.toLatin1().constData()), tr_(asked.noLabelKey.toLatin1().constData()), asked.withNote);
    if (!self)
        co_return;
    switch (AddEntryConfirm::act(m_suppliers, asked, answer)) {
    case AddEntryConfirm::Act::Nothing:
        break;
    case AddEntryConfirm::Act::PostPlain:
        co_await this->post(this->setup().post);
        break;
    case AddEntryConfirm::Act::PostWithSupplier: {
        // The answer holds a value here, since act returns Nothing for a missing one.
        const Json tail = AddEntryConfirm::supplierTail(m_suppliers, answer->note);
        co_await this->post(m_withSupplier, tail);
        break;
    }
    case AddEntryConfirm::Act::LoadSuppliers:
        // This run posts nothing; the lines wait for another sendStep.
        co_await m_suppliers.load(true);
        break;
    }
}

template <typename Form> void AddEntryState<Form>::loaded()
{
    // Not awaited, so the catalogue is usable while the suppliers are still being read.
    m_suppliers.load(false);
}

template <typename Form> void AddEntryState<Form>::resetAfterSuccess()
{
    m_suppliers.reset(m_forgetSuppliers);
}

// The member bodies live in this source file, so each Form needs an instantiation here, after the
// definitions, and a matching extern line in the header.
template class AddEntryState<StockEntryForm>;
template class AddEntryState<RecipeEntryForm>;

namespace {

AddEntryState<RecipeEntryForm>::AddSetup addRecipeSetup()
{
    using DoneWhen = StockWriteOutcome::DoneWhen;
    AddEntryState<RecipeEntryForm>::AddSetup s;
    s.form.setup.mode = QStringLiteral("add");
    s.form.setup.listKey = "recipe_stock_purchase";
    s.form.setup.restUniqueId = true;
    // The two posts judge success differently: Success200 for the plain one, Status200 for the
    // supplier one.
    s.form.setup.post = {[](Json body, QObject *ctx) { return cuisineDishAPI::purchase_recipe(std::move(body), ctx); },
        DoneWhen::Success200, QStringLiteral("recipe_stock_added"), true};
    s.form.lineJson = &ReceipeStockPojo::addRecipeJson;
    s.withSupplier
        = {[](Json body, QObject *ctx) { return cuisineDishAPI::purchase_recipe_supplier(std::move(body), ctx); },
            DoneWhen::Status200, QStringLiteral("recipe_stock_added"), false};
    s.messageKey = QStringLiteral("add_recipe_stock_alert_msg");
    s.noteWhenNotLoaded = false;
    // After a purchase order the list stays, so the next tap opens the picker at once.
    s.forgetSuppliers = false;
    return s;
}

} // namespace

AddRecipeState::AddRecipeState(QObject *parent)
    : AddEntryState<RecipeEntryForm>(addRecipeSetup(), parent)
{ }
