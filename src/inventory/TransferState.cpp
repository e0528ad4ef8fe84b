/*
 * Runs a stock transfer from the outlet list to the post. getData() reads the outlets, takes the
 * first as target and goes on to getItems(); taps and scans add or edit chosen lines through the
 * dialogs; doneClick() asks and sendData() posts. After a post of unknown fate the items are read
 * again, and the new stock figures decide whether the screen restarts or the lines stay.
 * m_dialogOpen admits one dialog at a time, and a coroutine that touches the object after a wait
 * first checks a QPointer to it.
 */
#include "inventory/TransferState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "inventory/InvRowText.h"
#include "inventory/StockWriteOutcome.h"
#include "itemmaster/cuisineDishAPI.h"

#include <QDebug>
#include <QPointer>

namespace {

double transferQuantity(const ItemPojo &line)
{
    bool ok = false;
    const double v = line.transferStock.value_or(QString()).toDouble(&ok);
    return ok ? v : 0;
}

// Clears a flag when the step that set it ends, however it ends.
struct TransferOpenDialog {
    // The flag lives inside the owner, and a waiting coroutine can outlast it; without this
    // pointer the destructor would write into freed memory.
    QPointer<QObject> owner;
    bool *flag;
    ~TransferOpenDialog()
    {
        if (owner)
            *flag = false;
    }
};

} // namespace

TransferState::TransferState(Kind kind, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
{ }

QString TransferState::route() const
{
    return m_kind == Kind::Item ? QStringLiteral("TransferStock") : QStringLiteral("TransferRecipe");
}

QString TransferState::titleKey() const
{
    return m_kind == Kind::Item ? QStringLiteral("transfer_item_stock") : QStringLiteral("transfer_recipe_stock");
}

QString TransferState::confirmTitleKey() const
{
    // The recipe screen asks under the item screen's own title.
    return m_kind == Kind::Item ? QStringLiteral("transfer_stock") : QStringLiteral("transfer_item_stock");
}

void TransferState::initState()
{
    getData();
}

void TransferState::retry()
{
    // An unset reply brings back the busy page, so it has to be cleared before changed() tells the
    // views.
    m_reply.reset();
    emit changed();
    getData();
}

QCoro::Task<void> TransferState::getData()
{
    QPointer<TransferState> self(this);
    Json reply;
    if (m_kind == Kind::Item)
        reply = co_await cuisineDishAPI::getOutletsItem();
    else
        reply = co_await cuisineDishAPI::getOutletsRecipe();
    if (!self)
        co_return;
    // Only an array replaces the outlets: a retry that fails keeps those read before and still
    // goes on to their items.
    if (reply.is_array()) {
        m_outlets.clear();
        for (const Json &row : reply) {
            QString error;
            std::optional<RestaurantPojo> outlet
                = row.is_object() ? RestaurantPojo::fromJson(row, &error) : std::nullopt;
            if (outlet)
                m_outlets.append(std::move(*outlet));
            else
                qWarning().noquote() << "transfer: outlet row left out" << error;
        }
        m_target = m_outlets.isEmpty() ? std::nullopt : std::optional(m_outlets.first());
    }
    if (m_outlets.isEmpty()) {
        // A failed first read is told as what it is, not as a brand without other outlets.
        if (api_service::isNoNetwork(reply))
            ApiResponse::showMsg(KeyConst::noNetMsg());
        else if (api_service::isFailure(reply))
            ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
        else
            ApiResponse::showMsg(tr_("other_outlet_not_found"));
        emit closeScreen();
        co_return;
    }
    co_await getItems();
}

QCoro::Task<void> TransferState::getItems()
{
    if (!m_target)
        co_return;
    QPointer<TransferState> self(this);
    const int load = m_itemLoad.start();
    // Reads can overlap when the target is changed quickly: two in flight make 2, and
    // loadingItems() stays true until both are back.
    ++m_itemReads;
    Json reply;
    if (m_kind == Kind::Item)
        reply = co_await cuisineDishAPI::getStockItem(m_target->id);
    else
        reply = co_await cuisineDishAPI::getStockRecipe(m_target->id);
    if (!self)
        co_return;
    // Counted down before the check below, or an outdated reply would leave loadingItems() true
    // for good.
    --m_itemReads;
    // Only the read for the present target fills the list, whichever reply comes in last.
    if (!m_itemLoad.isLatest(load)) {
        emit changed();
        co_return;
    }
    if (!reply.is_array()) {
        // A reply that is no array leaves m_items as they are; one that is no object either is
        // kept as an empty object.
        m_reply = reply.is_object() ? reply : Json::object();
    } else {
        // The rows go into m_items, so an empty object stands for the reply: set, unlike the unset
        // one of retry().
        m_reply = Json::object();
        // The list has to be filled before m_outcome.reloaded() below, which looks up the new
        // figures in it through stockFigure().
        m_items.clear();
        for (const Json &row : reply) {
            QString error;
            std::optional<ItemPojo> item = ItemPojo::fromJson(row, &error);
            if (item)
                m_items.append(std::move(*item));
            else
                qWarning().noquote() << "transfer: item row left out" << error;
        }
        ++m_itemsVersion;
        // This outlet's stock as read now tells what a transfer of unknown fate did.
        const std::optional<StockWriteOutcome::Settled> told
            = m_outcome.reloaded([this](const QString &id) { return stockFigure(id); });
        if (told)
            settled(*told);
    }
    emit changed();
}

QString TransferState::stockFigure(const QString &itemId) const
{
    // First match by item id alone; an item without a stock figure gives the same "" as one that
    // is not in the list.
    for (const ItemPojo &item : m_items)
        if (item.itemId == itemId)
            return item.actualStock.value_or(QString());
    return QString();
}

QList<StockWriteOutcome::Line> TransferState::writeLines() const
{
    QList<StockWriteOutcome::Line> out;
    for (const ItemPojo &l : m_lines)
        out.append({l.itemId, l.name(), l.purchasedUnitName.value_or(QString()),
            loadingItems() ? QString() : stockFigure(l.itemId),
            StockWriteOutcome::inStockUnit(
                l.transferStock.value_or(QString()), l.unitId, l.purchasedUnitId, l.usedUnitId)});
    return out;
}

void TransferState::settled(StockWriteOutcome::Settled told)
{
    StockWriteOutcome::say(tr_(qPrintable(StockWriteOutcome::settledMessageKey(told))));
    if (told == StockWriteOutcome::Settled::Saved) {
        // As after a transfer the service took: the screen starts over.
        m_showStock = false;
        emit restart();
        return;
    }
    // Turns on stockBeside() for the chosen lines. No changed() here: getItems() emits it right
    // after.
    m_showStock = true;
}

QString TransferState::stockBeside(const ItemPojo &line) const
{
    // Stays empty until settled() ends with something other than Saved, so lines carry no stock in
    // a normal run.
    if (!m_showStock)
        return QString();
    for (const ItemPojo &item : m_items)
        if (item.itemId == line.itemId)
            return InvRowText::transferStock(item);
    return QString();
}

TransferState::Body TransferState::body() const
{
    return LatestLoad::page(m_reply, Body::Working);
}

void TransferState::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    emit changed();
}

bool TransferState::isShown(const ItemPojo &item) const
{
    // Hiding is left to the views: m_items keeps each row and its index. "TOM" finds "Tomato".
    return m_search.isEmpty() || item.name().toLower().contains(m_search.toLower());
}

double TransferState::totalQuantity() const
{
    // Adds the bare numbers whatever their units: 2 and 1.5 make 3.5, and a line without a number
    // adds 0.
    double total = 0;
    for (const ItemPojo &l : m_lines)
        total += transferQuantity(l);
    return total;
}

QString TransferState::quantityText(double quantity)
{
    return JsonText::number(quantity);
}

QString TransferState::totalText() const
{
    return quantityText(totalQuantity());
}

void TransferState::punchStockItem(ItemPojo line)
{
    for (ItemPojo &chosen : m_lines) {
        const bool same = chosen.itemId == line.itemId && chosen.batchId == line.batchId
            && (!line.isWeight() || chosen.unitId == line.unitId);
        if (same) {
            // Adds as numbers and writes text back: "2" and "1.5" become "3.5". The other fields
            // of the chosen line stay as they were.
            chosen.transferStock = quantityText(transferQuantity(chosen) + transferQuantity(line));
            emit changed();
            return;
        }
    }
    m_lines.append(std::move(line));
    emit changed();
}

QCoro::Task<void> TransferState::outletTapped()
{
    if (m_dialogOpen || m_outlets.isEmpty() || !m_dialogs.pickOutlet)
        co_return;
    m_dialogOpen = true;
    // Drops the flag on each way out of this coroutine, the early returns and destruction during a
    // wait included.
    TransferOpenDialog open {this, &m_dialogOpen};
    QPointer<TransferState> self(this);
    const std::optional<RestaurantPojo> picked = co_await m_dialogs.pickOutlet(m_outlets);
    if (!self || !picked)
        co_return;
    // Lines go only with a "yes", also when the same outlet is picked again.
    if (!m_lines.isEmpty()) {
        bool yes = false;
        // With no askRemoveLines set, yes stays false and the pick is dropped.
        if (m_dialogs.askRemoveLines)
            yes = co_await m_dialogs.askRemoveLines();
        if (!self || !yes)
            co_return;
        m_lines.clear();
    }
    m_target = picked;
    emit changed();
    // Not awaited, so the dialog flag is dropped now and not when the items are in.
    getItems();
}

QCoro::Task<void> TransferState::openLine(ItemPojo item)
{
    if (m_dialogOpen || !m_dialogs.lineDialog)
        co_return;
    m_dialogOpen = true;
    TransferOpenDialog open {this, &m_dialogOpen};
    QPointer<TransferState> self(this);
    const std::optional<LineAnswer> answer = co_await m_dialogs.lineDialog(std::move(item), false);
    if (!self || !answer || !answer->line)
        co_return;
    punchStockItem(*answer->line);
}

QCoro::Task<void> TransferState::itemTapped(int index)
{
    // The index counts in m_items, rows hidden by the search included, so a view must not pass its
    // filtered position.
    if (index < 0 || index >= m_items.size())
        co_return;
    co_await openLine(m_items.at(index));
}

QCoro::Task<void> TransferState::lineTapped(int index)
{
    if (m_dialogOpen || index < 0 || index >= m_lines.size() || !m_dialogs.lineDialog)
        co_return;
    m_dialogOpen = true;
    TransferOpenDialog open {this, &m_dialogOpen};
    QPointer<TransferState> self(this);
    const std::optional<LineAnswer> answer = co_await m_dialogs.lineDialog(m_lines.at(index), true);
    // The index is checked again: m_lines may have become shorter while the dialog was open.
    if (!self || !answer || index >= m_lines.size())
        co_return;
    // An edit stays where it is and is never merged into another line.
    if (answer->remove)
        m_lines.removeAt(index);
    else if (answer->line)
        m_lines[index] = *answer->line;
    else
        co_return;
    emit changed();
}

QCoro::Task<void> TransferState::scanned(QString code, bool stripShown)
{
    if (!takesScans() || !stripShown || code.isEmpty() || m_items.isEmpty())
        co_return;
    // The first item with this barcode wins. openLine() takes a copy, and the loop ends after the
    // wait, because m_items may have been replaced by then.
    for (const ItemPojo &item : std::as_const(m_items)) {
        if (item.barcodeNo == code) {
            co_await openLine(item);
            co_return;
        }
    }
}

QCoro::Task<void> TransferState::doneClick()
{
    if (m_dialogOpen)
        co_return;
    if (m_lines.isEmpty()) {
        ApiResponse::showMsg(tr_("txt_fill_data"));
        co_return;
    }
    // Without a fresh read of the items, a transfer of unknown fate could be posted twice.
    if (!m_outcome.canSend()) {
        ApiResponse::showMsg(tr_(qPrintable(StockWriteOutcome::unknownMessageKey())));
        co_return;
    }
    if (!m_dialogs.confirm)
        co_return;
    m_dialogOpen = true;
    TransferOpenDialog open {this, &m_dialogOpen};
    QPointer<TransferState> self(this);
    if (m_outcome.mustConfirm()) {
        // The stock could not tell whether the last transfer went: only a yes sends these again.
        bool yes = false;
        if (m_dialogs.resend)
            yes = co_await m_dialogs.resend(m_outcome.confirmQuestion());
        if (!self || !yes)
            co_return;
        m_outcome.confirmed();
    }
    const std::optional<Confirmation> answer = co_await m_dialogs.confirm(tr_(qPrintable(confirmTitleKey())));
    if (!self || !answer)
        co_return;
    // Awaited, so m_dialogOpen stays set during the post and a second DONE does nothing.
    co_await sendData(answer->cmt, answer->inv);
}

Json TransferState::transferBody(const QString &cmt, const QString &inv) const
{
    Json lines = Json::array();
    for (const ItemPojo &l : m_lines)
        lines.push_back(l.transferJson());
    Json body = JsonText::object(5);
    body["transfer_from_outlet"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestId));
    body["transfer_to_outlet"] = JsonText::toStd(m_target ? m_target->id : QString());
    body["comment"] = JsonText::toStd(cmt);
    body["minus_raw_material_inventory"] = JsonText::toStd(inv);
    body["transfer_stock"] = std::move(lines);
    return body;
}

QCoro::Task<void> TransferState::sendData(QString cmt, QString inv)
{
    if (m_lines.isEmpty() || !m_target)
        co_return;
    QPointer<TransferState> self(this);
    Json body = transferBody(cmt, inv);
    // Taken before the wait, so m_outcome gets the lines and stock as they were at the post, not
    // as changed since.
    QList<StockWriteOutcome::Line> lines = writeLines();
    Json reply;
    if (m_kind == Kind::Item)
        reply = co_await cuisineDishAPI::transfer_item(std::move(body), this);
    else
        reply = co_await cuisineDishAPI::transfer_recipe(std::move(body), this);
    if (!self)
        co_return;
    const StockWriteOutcome::Result result = StockWriteOutcome::of(reply, StockWriteOutcome::DoneWhen::Status200);
    // Told of each result before the early returns, since canSend() and mustConfirm() answer from
    // it later.
    m_outcome.sent(result, StockWriteOutcome::Effect::Lowers, std::move(lines));
    // No network or a failed request: already told by the request; the lines and target stay.
    if (result == StockWriteOutcome::Result::NotSent)
        co_return;
    if (result == StockWriteOutcome::Result::Unknown) {
        // It may have gone: no second DONE before the items are read again.
        ApiResponse::showMsg(tr_(qPrintable(StockWriteOutcome::unknownMessageKey())));
        getItems();
        co_return;
    }
    if (result == StockWriteOutcome::Result::Done) {
        StockWriteOutcome::say(tr_("transfer_success_msg"));
        emit restart();
        co_return;
    }
    if (!reply.is_object() || !reply.contains("message"))
        co_return;
    // A refusal: nothing of it went, and the screen starts over on fresh lists.
    if (m_dialogs.message)
        co_await m_dialogs.message(JsonText::get(reply, "message", QString(u""_qs), true));
    // Checked again, since the message dialog was waited for. With no dialog set, the restart
    // comes at once.
    if (self)
        emit restart();
}
