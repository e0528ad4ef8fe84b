/*
 * Turns entered lines into a purchase order request to a supplier or a location. A DONE tap runs
 * sendStep, where RequestDone::of picks one step; only Confirm goes on to the question, and a yes
 * leads through setSendData and sendTail to the base class's post. m_sendTo decides at
 * construction which choice list is used, and the same test later picks the id key. The two setups
 * at the end fit this path to stock items and raw materials.
 */
#include "inventory/RequestEntryState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "itemmaster/cuisineDishAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>

namespace RequestDone {

// The order matters: without lines the choice is not looked at, and an empty list is caught before
// the picker could open on it. With 2 lines, a filled list and no supplier chosen, the result is
// OpenPicker.
Step of(int lineCount, bool toSupplier, const EntryPickChoice &choice)
{
    if (lineCount == 0)
        return Step::FillData;
    if (choice.loadedEmpty())
        return toSupplier ? Step::EmptySupplier : Step::EmptyLocation;
    if (!choice.loaded())
        return Step::LoadList;
    if (!choice.chosen())
        return Step::OpenPicker;
    return Step::Confirm;
}

} // namespace RequestDone

// m_choice is set up through toSupplier(), which reads m_sendTo, so m_sendTo must stay declared
// before it. The match is exact: "Supplier" would get the locations.
template <typename Form>
RequestEntryState<Form>::RequestEntryState(QString sendTo, RequestSetup setup, QObject *parent)
    : Base(std::move(setup.form), parent)
    , m_sendTo(std::move(sendTo))
    , m_messageKey(std::move(setup.messageKey))
    , m_noLabelKey(std::move(setup.noLabelKey))
    , m_translateNoLabel(setup.translateNoLabel)
    , m_forgetSupplierList(setup.forgetSupplierList)
    , m_choice(toSupplier() ? EntryPickChoice::suppliers() : EntryPickChoice::locations())
{
    QObject::connect(&m_choice, &EntryPickChoice::changed, this, &EntryStateBase::changed);
}

// Writes the chosen id without testing that there is one; setSendData makes that test first.
template <typename Form> Json RequestEntryState<Form>::sendTail(const QString &note) const
{
    Json tail = Json::object();
    tail["purchase_date"] = JsonText::toStd(Platform::clock().now().date().toString(u"yyyy-MM-dd"_qs));
    tail["notes"] = JsonText::toStd(note);
    tail["shipping_address"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestaurantAddress));
    tail["send_to"] = JsonText::toStd(m_sendTo);
    if (toSupplier())
        tail["supplier_id"] = JsonText::toStd(m_choice.chosenText("supplier_id"));
    else
        tail["send_to_outlet_id"] = JsonText::toStd(m_choice.chosenText("id"));
    tail["status"] = "1";
    return tail;
}

template <typename Form> QCoro::Task<void> RequestEntryState<Form>::setSendData(QString note)
{
    // Tested again because this method can be called without sendStep, and time passes while the
    // question is open.
    if (!m_choice.chosen())
        co_return;
    const Json tail = sendTail(note);
    co_await this->post(this->setup().post, tail);
}

template <typename Form> QCoro::Task<void> RequestEntryState<Form>::sendStep()
{
    using RequestDone::Step;
    switch (RequestDone::of(this->lineCount(), toSupplier(), m_choice)) {
    case Step::FillData:
        ApiResponse::showMsg(tr_("txt_fill_data"));
        co_return;
    case Step::EmptySupplier:
        ApiResponse::showMsg(tr_("empty_supplier"));
        co_return;
    case Step::EmptyLocation:
        ApiResponse::showMsg(tr_("empty_location"));
        co_return;
    case Step::LoadList:
        // Loading or picking uses up the tap; the question comes only with a later DONE.
        co_await m_choice.load(true);
        co_return;
    case Step::OpenPicker:
        co_await m_choice.open();
        co_return;
    case Step::Confirm:
        break;
    }
    // Without a confirm handler nothing is sent.
    if (!this->dialogs.confirm)
        co_return;
    const QString noLabel = m_translateNoLabel ? tr_(m_noLabelKey.toLatin1().constData()) : m_noLabelKey;
    // The state may be destroyed while the question is open, so self is tested before setSendData
    // is reached.
    QPointer<EntryStateBase> self(this);
    const std::optional<EntryAnswer> answer
        = co_await this->dialogs.confirm(tr_(m_messageKey.toLatin1().constData()), noLabel, true);
    if (!self || !answer || answer->btn != u"yes")
        co_return;
    co_await setSendData(answer->note);
}

template <typename Form> void RequestEntryState<Form>::loaded()
{
    // Not awaited: the list loads on its own, and a later DONE may then find it ready and skip the
    // LoadList step.
    m_choice.load(false);
}

template <typename Form> void RequestEntryState<Form>::resetAfterSuccess()
{
    // A location stays chosen for the next request.
    if (toSupplier())
        m_choice.reset(m_forgetSupplierList);
}

// The member definitions live in this .cpp, so a new Form needs a line here and its extern twin in
// the header.
template class RequestEntryState<StockEntryForm>;
template class RequestEntryState<RecipeEntryForm>;

namespace {

RequestEntryState<StockEntryForm>::RequestSetup requestStockSetup()
{
    RequestEntryState<StockEntryForm>::RequestSetup s;
    s.form.setup.mode = QStringLiteral("request");
    s.form.setup.totalRow = true;
    s.form.setup.listKey = "stock_update";
    s.form.setup.restUniqueId = false;
    s.form.setup.post = {[](Json body, QObject *ctx) { return cuisineDishAPI::add_stock_supplier(std::move(body), ctx); },
        StockWriteOutcome::DoneWhen::Status200, QStringLiteral("request_sent"), true};
    s.form.lineJson = &StockItemPojo::requestStockJson;
    s.messageKey = QStringLiteral("req_stock_alert_msg");
    s.noLabelKey = QStringLiteral("txt_close");
    s.forgetSupplierList = true;
    return s;
}

// Lines are written by addRecipeJson, so they carry no unit id and an empty price goes as "0".
RequestEntryState<RecipeEntryForm>::RequestSetup requestRawMaterialSetup()
{
    RequestEntryState<RecipeEntryForm>::RequestSetup s;
    s.form.setup.mode = QStringLiteral("add");
    s.form.setup.totalRow = false;
    s.form.setup.listKey = "recipe_stock_purchase";
    s.form.setup.restUniqueId = true;
    s.form.setup.post
        = {[](Json body, QObject *ctx) { return cuisineDishAPI::purchase_recipe_supplier(std::move(body), ctx); },
            StockWriteOutcome::DoneWhen::Status200, QStringLiteral("request_sent"), false};
    s.form.lineJson = &ReceipeStockPojo::addRecipeJson;
    s.messageKey = QStringLiteral("req_raw_material_alert_msg");
    // The same word in every language.
    s.noLabelKey = QStringLiteral("Close");
    s.translateNoLabel = false;
    s.forgetSupplierList = false;
    return s;
}

} // namespace

RequestStockState::RequestStockState(QString sendTo, QObject *parent)
    : RequestEntryState<StockEntryForm>(std::move(sendTo), requestStockSetup(), parent)
{ }

RequestRawMaterialState::RequestRawMaterialState(QString sendTo, QObject *parent)
    : RequestEntryState<RecipeEntryForm>(std::move(sendTo), requestRawMaterialSetup(), parent)
{ }
