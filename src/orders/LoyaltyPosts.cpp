/*
 * Keeps loyalty awards and reversals as database rows and posts them, so that one without an
 * answer can be sent again. The keep functions build a row that is still to be sent; send claims
 * it, posts it, has the reply judged by verdictOf and stores the outcome. sendNext, sendWaitingOf
 * and revertReelo all go through send, whose claim must succeed before anything is posted. The ids
 * of posts still waiting for a reply sit in one shared set, from which releaseClaims works.
 */
#include "orders/LoyaltyPosts.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDebug>
#include <QPointer>

namespace {

// Store and row id tie the post to its order, which is how refusalsOf, waitingOf and sendWaitingOf
// find it again. The brand is read now and kept in the row, so a later change of the setting does
// not alter a waiting post.
LoyaltyPostRow loyaltyPostOf(const QString &service, const QString &kind, const QString &endpoint,
    const QString &orderNo, const LoyaltyPosts::OrderRef &ref)
{
    LoyaltyPostRow r;
    r.service = service;
    r.kind = kind;
    r.endpoint = endpoint;
    r.orderNo = orderNo;
    r.orderStore = ref.store;
    r.orderRow = ref.row;
    r.brandId = KeyConst::retriveString(SettingKey::BrandId);
    r.sendStatus = DBOrder::SEND_NO;
    r.createdAt = Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return r;
}

bool keepLoyaltyPost(const LoyaltyPostRow &row)
{
    if (DBLoyaltyPost::add(row) >= 0)
        return true;
    qWarning().noquote() << "the" << row.service << "post of order" << row.orderNo << "was not kept";
    return false;
}

QString loyaltyServiceName(const QString &service)
{
    if (service == LoyaltyPosts::VOLM)
        return QStringLiteral("VOLM");
    if (service == LoyaltyPosts::REELO)
        return QStringLiteral("Reelo");
    return QStringLiteral("Bingage");
}

// Retry maps to SEND_NO, the one status that send can claim, so an unanswered post becomes
// sendable again.
QString loyaltyStatusOf(LoyaltyPosts::Verdict v)
{
    switch (v) {
    case LoyaltyPosts::Verdict::Done:
        return DBOrder::SEND_YES;
    case LoyaltyPosts::Verdict::Refused:
        return DBOrder::SEND_REFUSED;
    case LoyaltyPosts::Verdict::Retry:
        break;
    }
    return DBOrder::SEND_NO;
}

} // namespace

LoyaltyPosts::OrderRef LoyaltyPosts::OrderRef::outbox(const QString &rowId)
{
    return {QLatin1String(DBOrder::TABLE), rowId};
}

LoyaltyPosts::OrderRef LoyaltyPosts::OrderRef::tableOrder(const QString &rowId)
{
    return {QLatin1String(DBOfflineOrder::TABLE), rowId};
}

bool LoyaltyPosts::keepBingage(Json body, const QString &orderNo, const OrderRef &ref)
{
    LoyaltyPostRow r = loyaltyPostOf(BINGAGE, AWARD, QStringLiteral("bingage_transaction_billing"), orderNo, ref);
    // Setting a key needs an object, so a body of another kind, such as an array, is replaced by
    // an empty one. The order number then overwrites any order_no the caller put in.
    if (!body.is_object())
        body = Json::object();
    body["order_no"] = JsonText::toStd(orderNo);
    r.body = std::move(body);
    return keepLoyaltyPost(r);
}

bool LoyaltyPosts::keepReeloAward(
    const SendOrderPojo &order, const std::optional<QVariantMap> &reeloCust, const OrderRef &ref)
{
    LoyaltyPostRow r = loyaltyPostOf(REELO, AWARD, QStringLiteral("reelo_add_award_points_to_customer_by_fetching_bill"),
        order.orderNo.value_or(QString()), ref);
    r.body = order.toReeloJson(reeloCust);
    // Set after toReeloJson, so the outlet id replaces any customer_key already in the body.
    r.body["customer_key"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestId));
    return keepLoyaltyPost(r);
}

bool LoyaltyPosts::keepVolm(const QString &phone, const QString &billAmount, const QString &payableAmount,
    const QString &redeemPoints, const QString &orderNo, const OrderRef &ref)
{
    LoyaltyPostRow r = loyaltyPostOf(VOLM, AWARD, QStringLiteral("volm_init_transaction"), orderNo, ref);
    // Makes send post the body as form fields instead of JSON.
    r.isForm = true;
    r.body = Json {{"contact_number", JsonText::toStd(phone)},
        {"outlet_id", JsonText::toStd(KeyConst::retriveString(SettingKey::RestId))},
        {"bill_amount", JsonText::toStd(billAmount)}, {"redeemable_points", JsonText::toStd(redeemPoints)},
        {"payable_amount", JsonText::toStd(payableAmount)}, {"order_no", JsonText::toStd(orderNo)}};
    return keepLoyaltyPost(r);
}

// Stores the reversal before sending it, so it outlasts a lost reply. Gives nullopt when nothing
// was posted, either because the row is not due yet or because send could not claim it; otherwise
// the reply, which may itself report a failure.
QCoro::Task<std::optional<Json>> LoyaltyPosts::revertReelo(QString orderNo, QObject *ctx)
{
    LoyaltyPostRow r
        = loyaltyPostOf(REELO, REVERSAL, QStringLiteral("reelo_revert_points_delete_bill"), orderNo, OrderRef::onService());
    r.isForm = true;
    r.body = Json {{"restaurant_id", JsonText::toStd(KeyConst::retriveString(SettingKey::RestId))},
        {"transaction_id", JsonText::toStd(orderNo)}};
    const qint64 id = DBLoyaltyPost::add(r);
    if (id < 0) {
        // Unkept, it goes once, as it always did.
        qWarning().noquote() << "the Reelo reversal of order" << orderNo << "was not kept; sent once";
        // The same two fields as in the body above. Without a stored row there is no id to claim,
        // so this path posts directly instead of through send.
        api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)},
            {QStringLiteral("transaction_id"), orderNo}};
        const ApiResponse::Show show {.spinner = false, .messages = ctx != nullptr};
        const Json reply = co_await ApiResponse::post(r.endpoint, std::move(form), show);
        co_return reply;
    }
    std::optional<LoyaltyPostRow> due = DBLoyaltyPost::dueById(QString::number(id));
    if (!due) {
        AppConst::printLogString(
            QStringLiteral("the Reelo reversal of %1 waits for the answer to its award").arg(orderNo));
        co_return std::nullopt;
    }
    co_return co_await send(std::move(*due), ctx);
}

// Sorts a reply into three cases. No object, no network or a failure means Retry. For Bingage the
// mere presence of "success" is a refusal, so {"success":"1"} is Refused; for the other services
// that reply is Done, "0" is Refused, and a reply without "success" is Done. The message is
// written only on a refusal.
LoyaltyPosts::Verdict LoyaltyPosts::verdictOf(const QString &service, const Json &reply, QString *message)
{
    if (!reply.is_object() || api_service::isNoNetwork(reply) || api_service::isFailure(reply))
        return Verdict::Retry;
    const auto text = [&reply](const char *key) { return JsonText::get(reply, key, QString(), true); };
    const bool hasSuccess = reply.contains("success");
    bool refused = false;
    if (service == BINGAGE)
        // Bingage answers a billing with its record; the back office refuses with success, Bingage with 417.
        refused = hasSuccess || text("code") == u"417";
    else
        refused = hasSuccess && text("success") != u"1";
    if (!refused)
        return Verdict::Done;
    if (message) {
        *message = text("message");
        // A refusal without a message keeps the whole reply as its text, so the stored row still
        // shows what came back.
        if (message->isEmpty())
            *message = JsonText::dump(reply);
    }
    return Verdict::Refused;
}

// One set for the whole process, created on first use.
QSet<QString> &LoyaltyPosts::inFlight()
{
    static QSet<QString> ids;
    return ids;
}

// Covers the posts whose reply has not come yet. The set itself stays as it is; send takes each id
// out when its reply arrives.
void LoyaltyPosts::releaseClaims()
{
    DBLoyaltyPost::ROWS.resetQueued(inFlight().values());
}

QCoro::Task<std::optional<Json>> LoyaltyPosts::send(LoyaltyPostRow row, QObject *ctx)
{
    if (!DBLoyaltyPost::ROWS.claim(row.id, {DBOrder::SEND_NO}))
        co_return std::nullopt;
    // Entered after the claim and before the first co_await, so releaseClaims can see the post for
    // as long as it waits.
    inFlight().insert(row.id);
    Json reply;
    if (row.isForm) {
        api_service::Form form;
        for (const auto &[key, value] : row.body.items())
            form.append({JsonText::fromStd(key), JsonText::text(value)});
        reply = co_await api_service::apiPostHeaderService(row.endpoint, std::move(form));
    } else {
        reply = co_await api_service::apiObjPostHeaderService(row.endpoint, row.body, row.brandId);
    }
    // Nothing suspends between here and setOutcome, so no other coroutine on this thread runs
    // while the id is gone but the outcome is not yet stored.
    inFlight().remove(row.id);

    QString message;
    const Verdict verdict = verdictOf(row.service, reply, &message);
    // Not saved, it stays in "queue" and goes back in line at the next start.
    if (!DBLoyaltyPost::setOutcome(row.id, loyaltyStatusOf(verdict), message))
        AppConst::printLogString(
            QStringLiteral("the %1 post of %2 was answered, but its state was not saved").arg(row.service, row.orderNo));
    if (verdict == Verdict::Refused)
        AppConst::printLogString(
            QStringLiteral("the %1 post of %2 was refused: %3").arg(row.service, row.orderNo, message));
    // Only a caller with a context gets a message, and only when no usable answer came; a refusal
    // is logged and stored with the row instead.
    if (ctx && verdict == Verdict::Retry) {
        if (api_service::isNoNetwork(reply))
            ApiResponse::showMsg(KeyConst::noNetMsg());
        else
            ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    }
    co_return reply;
}

// True when the post was answered, even with a refusal, so a refused post does not count as a
// failed attempt. False when nothing is due, the claim failed or the post needs another try.
QCoro::Task<bool> LoyaltyPosts::sendNext()
{
    std::optional<LoyaltyPostRow> row = DBLoyaltyPost::next();
    if (!row)
        co_return false;
    // Copied first, because the row is moved into send and the verdict still needs the service.
    const QString service = row->service;
    const std::optional<Json> reply = co_await send(std::move(*row), nullptr);
    co_return reply && verdictOf(service, *reply) != Verdict::Retry;
}

QStringList LoyaltyPosts::refusalsOf(const OrderRef &ref)
{
    QStringList out;
    // A reference without a row id points to no stored order, so there is nothing to look up.
    if (ref.row.isEmpty())
        return out;
    for (const LoyaltyPostRow &r : DBLoyaltyPost::ofOrder(ref.store, ref.row))
        if (r.sendStatus == DBOrder::SEND_REFUSED)
            out << tr_("loyalty_post_refused").arg(loyaltyServiceName(r.service), r.message);
    return out;
}

QStringList LoyaltyPosts::waitingOf(const OrderRef &ref)
{
    QStringList out;
    if (ref.row.isEmpty())
        return out;
    for (const LoyaltyPostRow &r : DBLoyaltyPost::ofOrder(ref.store, ref.row))
        if (r.sendStatus == DBOrder::SEND_NO || r.sendStatus == DBOrder::SEND_QUEUE)
            out << tr_("loyalty_post_waiting").arg(loyaltyServiceName(r.service));
    return out;
}

QCoro::Task<bool> LoyaltyPosts::sendWaitingOf(OrderRef ref, QObject *ctx)
{
    bool answered = true;
    if (ref.row.isEmpty())
        co_return answered;
    // The context may be destroyed while a post waits for its reply. The pointer then turns null,
    // and the remaining posts go out without messages.
    QPointer<QObject> context(ctx);
    const QList<LoyaltyPostRow> posts = DBLoyaltyPost::ofOrder(ref.store, ref.row);
    for (const LoyaltyPostRow &r : posts) {
        // Posts already done or refused are passed over and do not lower the result.
        if (r.sendStatus != DBOrder::SEND_NO)
            continue;
        // Read again: the upload service may have sent it meanwhile.
        std::optional<LoyaltyPostRow> due = DBLoyaltyPost::dueById(r.id);
        if (!due)
            continue;
        const QString service = due->service;
        const std::optional<Json> reply = co_await send(std::move(*due), context.data());
        // Not sent (another caller holds it), or not answered: the upload service sends it later.
        if (!reply || verdictOf(service, *reply) == Verdict::Retry)
            answered = false;
    }
    co_return answered;
}
