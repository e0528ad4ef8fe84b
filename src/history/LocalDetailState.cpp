/*
 * Reads orders kept on the terminal for their detail view and carries out the actions on them.
 * Each state object caches the parsed record, its lines and the rounding text, then emits
 * changed() so that the view asks again for status, rows and offers. The counter order reads
 * itself in its constructor; the table order holds nothing until getData() is called. The uploads
 * are coroutines: they check the send state in the store first, post the order if that state
 * permits, and send its waiting loyalty posts after a post that ended as Done.
 */
#include "history/LocalDetailState.h"

#include "catalog/RoundHelper.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/SettingKeys.h"
#include "history/LocalOrderPorts.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBOrder.h"
#include "orders/DBTable.h"
#include "orders/LoyaltyPosts.h"
#include "orders/orderAPI.h"
#include "orders/tableAPI.h"

#include <QPointer>

namespace {

// A missing brand, an empty one and the literal text "null" all give an empty string: "7" stays
// "7", "null" becomes "".
QString brandOf(const SendOrderPojo &order)
{
    // The order goes out under its own brand, as the upload service sends it.
    const OptText &brand = order.brandId;
    return brand && !brand->isEmpty() && *brand != QLatin1String("null") ? *brand : QString();
}

void tellUpload(const Json &reply)
{
    // The reply is first reduced to an outcome; an outcome without a text shows nothing.
    const QString text = LocalUpload::message(LocalUpload::of(reply));
    if (!text.isEmpty())
        ApiResponse::showMsg(text);
}

// An order the service has: its loyalty posts that wait go now; "order_already_upload" when
// none waits.
QCoro::Task<void> uploadWaitingPosts(LoyaltyPosts::OrderRef ref, QObject *context)
{
    if (LoyaltyPosts::waitingOf(ref).isEmpty()) {
        ApiResponse::showMsg(tr_("order_already_upload"));
        co_return;
    }
    // Without an answer no message is added here.
    const bool answered = co_await LoyaltyPosts::sendWaitingOf(ref, context);
    if (answered)
        ApiResponse::showMsg(tr_("loyalty_posts_sent"));
}

} // namespace

LocalOrderDetailState::LocalOrderDetailState(LocalOrderPojo row, std::function<void()> callback, QObject *parent)
    : QObject(parent)
    , m_row(std::move(row))
    , m_callback(std::move(callback))
{
    OutletHelper outlet;
    outlet.loadIds();
    // Asked once, at construction; the rereads by getDetail() keep this answer.
    m_dorven = outlet.checkdorven();
    // The changed() emitted in here reaches nobody, as nothing can be connected yet: the owner has
    // to read the state itself after construction.
    getDetail();
}

void LocalOrderDetailState::getDetail()
{
    // The restrictions are read again with each load, so a refresh picks up a changed setting.
    m_kotRestricted = KeyConst::retriveVal(SettingKey::ReprintKotRestrict);
    m_billRestricted = KeyConst::retriveVal(SettingKey::ReprintBillRestrict);
    // Emptied before parsing, so a record that does not read leaves no lines or rounding of an
    // earlier load behind.
    m_record.reset();
    m_lines.clear();
    m_rounding.clear();
    QString error;
    const std::optional<Json> data = JsonText::parse(m_row.orderdata);
    // A row marked SEND_ERROR counts as unreadable even when its JSON parses.
    if (data && data->is_object() && m_row.issend != DBOrder::SEND_ERROR)
        m_record = SendOrderPojo::fromJson(*data, &error);
    if (!m_record) {
        AppConst::printLogString(QStringLiteral("device order %1 does not read: %2").arg(m_row.id, error));
        emit changed();
        return;
    }
    // Each line is converted by way of its JSON. One that fails is logged and left out, so m_lines
    // can be shorter than the record's own list: three lines with one bad give two.
    for (const Order &line : m_record->order.value_or(QList<Order>())) {
        if (std::optional<OrderDetailPojo> d = OrderDetailPojo::fromLocalJson(line.toJson(), &error))
            m_lines << *d;
        else
            AppConst::printLogString(QStringLiteral("device order %1: a line does not read: %2").arg(m_row.id, error));
    }
    if (JsonText::filled(m_record->roundingJson))
        m_rounding = RoundHelper::extractRoundJSON(*m_record->roundingJson);
    emit changed();
}

QString LocalOrderDetailState::status() const
{
    const QString s = m_record ? m_record->orderStatus.value_or(QString()) : QString();
    return s.isEmpty() ? QStringLiteral("3") : s;
}

LocalOrderRows LocalOrderDetailState::rows(const QString &currency) const
{
    return m_record ? LocalOrderRows::of(*m_record, LocalOrderRows::Kind::Counter, currency, m_rounding)
                    : LocalOrderRows {};
}

LocalDetailOffers LocalOrderDetailState::offers() const
{
    if (!m_record)
        return {};
    // Refund needs a row still at SEND_NO, so a refused order can be uploaded but not refunded.
    // Upload is offered for any record that reads, because upload() itself decides by the stored
    // state and may have only loyalty posts to send. With status "3", SEND_NO, m_dorven set and no
    // restrictions, the result is refund, upload and kot, but no bill.
    return {.refund = status() != u"4" && m_row.issend == DBOrder::SEND_NO,
        .upload = true,
        .bill = !m_dorven && !m_billRestricted,
        .kot = !m_kotRestricted};
}

QString LocalOrderDetailState::categoryIds() const
{
    QStringList ids;
    // A line without a cusineid still adds an empty entry, so ids has one entry per line.
    for (const OrderDetailPojo &line : m_lines)
        ids << line.cusineid.value_or(QString());
    return m_lines.isEmpty() ? QString() : Order::categoryList(ids);
}

QStringList LocalOrderDetailState::loyaltyRefusals() const
{
    return LoyaltyPosts::refusalsOf(LoyaltyPosts::OrderRef::outbox(m_row.id));
}

QStringList LocalOrderDetailState::loyaltyWaiting() const
{
    return LoyaltyPosts::waitingOf(LoyaltyPosts::OrderRef::outbox(m_row.id));
}

void LocalOrderDetailState::refreshOrder()
{
    const LocalOrderPojo again = DBOrder::getByOrderId(m_row.id);
    // If the row has gone from the store, the copy held here stays and is read again.
    if (!again.isEmpty())
        m_row = again;
    getDetail();
}

QCoro::Task<void> LocalOrderDetailState::upload(QObject *context)
{
    if (!m_record)
        co_return;
    // Posted by hand only from "no" or refused: a row the upload service is posting, or one the
    // service has, is not posted again.
    const LocalOrderPojo now = DBOrder::getByOrderId(m_row.id);
    // Taken before the first co_await, since m_row cannot be read once this object is gone.
    const LoyaltyPosts::OrderRef ref = LoyaltyPosts::OrderRef::outbox(m_row.id);
    // The view may close while a reply is awaited. The QPointer then turns null, and members are
    // used after such a wait only once it has been checked.
    QPointer<LocalOrderDetailState> self(this);
    if (!now.isEmpty() && now.issend == DBOrder::SEND_YES) {
        co_await uploadWaitingPosts(ref, context);
        if (self)
            emit changed();
        co_return;
    }
    // A row no longer in the store gets the same message as one that may not be posted.
    if (now.isEmpty() || !LocalUpload::mayPost(now.issend)) {
        ApiResponse::showMsg(tr_("order_already_upload"));
        co_return;
    }
    const bool onDemand = true;
    const Json reply = co_await orderAPI::sendOrder(*m_record, m_row.id, brandOf(*m_record), context, onDemand);
    // An empty object as reply means there was nothing to post: the message is shown and the
    // upload ends without loyalty posts, callback or changed().
    if (reply.is_object() && reply.empty()) {
        ApiResponse::showMsg(tr_("order_already_upload"));
        co_return;
    }
    // Told before the loyalty posts are sent, so the user does not wait for them to learn how the
    // order fared.
    tellUpload(reply);
    // The order on the service, its loyalty posts may follow it.
    if (LocalUpload::of(reply) == LocalUpload::Outcome::Done)
        co_await LoyaltyPosts::sendWaitingOf(ref, context);
    if (!self)
        co_return;
    // Only the send state is taken over from the store; offers() depends on it. The parsed record
    // and lines stay as they were read.
    const LocalOrderPojo after = DBOrder::getByOrderId(m_row.id);
    if (!after.isEmpty())
        m_row.issend = after.issend;
    if (LocalUpload::of(reply) == LocalUpload::Outcome::Done && m_callback)
        m_callback();
    emit changed();
}

void LocalOrderDetailState::cancel()
{
    // The change is made to the JSON as stored now, not to m_record, so the other members are
    // written back as they stand in the store.
    const LocalOrderPojo stored = DBOrder::getByOrderId(m_row.id);
    std::optional<Json> data = JsonText::parse(stored.orderdata);
    if (stored.isEmpty() || !data || !data->is_object()) {
        ApiResponse::showMsg(tr_("order_already_upload"));
        return;
    }
    (*data)["order_status"] = "4";
    // On refusal nothing held here has changed yet, so the detail goes on showing the order as
    // before.
    if (!DBOrder::updateOrderStatus(JsonText::fromStd(data->dump()), m_row.id)) {
        ApiResponse::showMsg(tr_("order_already_upload"));
        return;
    }
    // Read back before the callback runs, so the embedding list finds this object already up to
    // date. With "4" stored, status() gives "4" and offers() withdraws the refund.
    refreshOrder();
    if (m_callback)
        m_callback();
}

OfflineOrderDetailState::OfflineOrderDetailState(OfflineOrder row, std::function<void()> callback, QObject *parent)
    : QObject(parent)
    , m_row(std::move(row))
    , m_callback(std::move(callback))
{ }

void OfflineOrderDetailState::getData()
{
    m_kotRestricted = KeyConst::retriveVal(SettingKey::ReprintKotRestrict);
    m_billRestricted = KeyConst::retriveVal(SettingKey::ReprintBillRestrict);
    const QString id = m_row.id.value_or(QString());
    QString error;
    m_header = DBOfflineOrder::getOrderById(id, &error);
    m_tableName.clear();
    if (m_header) {
        const QString table = m_header->tableId.value_or(QString());
        // Table "0" counts as no table, like an empty id: the name stays empty and the header
        // keeps its own. For "12" the name is looked up and also put into the header, from which
        // rows() is built.
        if (!table.isEmpty() && table != u"0") {
            m_tableName = DBTable::getTableName(table);
            m_header->tableName = m_tableName;
        }
    }
    m_lines = DBOfflineOrderDetail::orderDetail(id, &error);
    // Either one missing is enough to make unreadable() true, though the other may have been read.
    if (!m_header || !m_lines)
        AppConst::printLogString(QStringLiteral("table order %1 does not read: %2").arg(id, error));
    m_rounding.clear();
    if (m_header && JsonText::filled(m_header->roundingJson))
        m_rounding = RoundHelper::extractRoundJSON(*m_header->roundingJson);
    // Set after a failed read too: unreadable() needs it to tell a failure from an order not read
    // yet.
    m_read = true;
    emit changed();
}

QString OfflineOrderDetailState::sitting() const
{
    // The list row's sitting stands in only when the header has none; without a header the result
    // is empty.
    return m_header ? m_header->sitting.value_or(m_row.sitting.value_or(QString())) : QString();
}

QString OfflineOrderDetailState::status() const
{
    // Unlike the counter order there is no "3" as default, and offers() relies on that: an empty
    // status allows no reprint.
    return m_header ? m_header->orderStatus.value_or(QString()) : QString();
}

QStringList OfflineOrderDetailState::loyaltyRefusals() const
{
    return LoyaltyPosts::refusalsOf(LoyaltyPosts::OrderRef::tableOrder(m_row.id.value_or(QString())));
}

QStringList OfflineOrderDetailState::loyaltyWaiting() const
{
    return LoyaltyPosts::waitingOf(LoyaltyPosts::OrderRef::tableOrder(m_row.id.value_or(QString())));
}

LocalOrderRows OfflineOrderDetailState::rows(const QString &currency) const
{
    return m_header ? LocalOrderRows::of(*m_header, LocalOrderRows::Kind::Table, currency, m_rounding)
                    : LocalOrderRows {};
}

LocalDetailOffers OfflineOrderDetailState::offers() const
{
    if (!m_read || unreadable())
        return {};
    const QString s = status();
    const bool reprint = !s.isEmpty() && s != DBOfflineOrder::STATUS_CANCELLED;
    // Refund keeps its default of false, so a table order does not offer it. A cancelled order
    // keeps the upload but loses both reprints.
    return {.upload = true, .bill = reprint && !m_billRestricted, .kot = reprint && !m_kotRestricted};
}

QString OfflineOrderDetailState::categoryIds() const
{
    const QList<DishOrderPojo> all = lines();
    QStringList ids;
    for (const DishOrderPojo &line : all)
        ids << line.cusineid.value_or(QString());
    return all.isEmpty() ? QString() : Order::categoryList(ids);
}

std::optional<SendOrderPojo> OfflineOrderDetailState::sendData() const
{
    QString error;
    // Built from the store at each call, not from m_header, so it reflects the order as stored at
    // that moment.
    return DBOfflineOrder::getSendData(m_row.id.value_or(QString()), true, &error);
}

QCoro::Task<void> OfflineOrderDetailState::upload(QObject *context)
{
    const QString id = m_row.id.value_or(QString());
    const LoyaltyPosts::OrderRef ref = LoyaltyPosts::OrderRef::tableOrder(id);
    QPointer<OfflineOrderDetailState> self(this);
    // Asked of the store, because m_row dates from when the list was read and the order may have
    // been sent since.
    const QString sendStatus = DBOfflineOrder::getOrderData(id).send_status.value_or(QString());
    if (sendStatus == DBOrder::SEND_YES) {
        co_await uploadWaitingPosts(ref, context);
        if (self)
            emit changed();
        co_return;
    }
    if (!LocalUpload::mayPost(sendStatus)) {
        ApiResponse::showMsg(tr_("order_already_upload"));
        co_return;
    }
    std::optional<SendOrderPojo> record = sendData();
    if (!record)
        co_return;
    const QString brand = brandOf(*record);
    const bool onDemand = true;
    const std::optional<Json> reply = co_await tableAPI::sendOfflineOrder(*record, id, brand, context, onDemand);
    // Without a reply the upload ends here, with no message from this method, no callback and no
    // changed().
    if (!reply)
        co_return;
    tellUpload(*reply);
    if (LocalUpload::of(*reply) == LocalUpload::Outcome::Done)
        co_await LoyaltyPosts::sendWaitingOf(ref, context);
    if (!self)
        co_return;
    emit changed();
    // A slot run by changed() may have destroyed this object, so self is checked again before
    // m_callback is touched.
    if (self && LocalUpload::of(*reply) == LocalUpload::Outcome::Done && m_callback)
        m_callback();
}
