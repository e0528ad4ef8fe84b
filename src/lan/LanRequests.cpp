/*
 * Turns decoded JSON requests into typed records, or into nothing plus an error text when a field
 * does not fit. A JsonText::Reader collects the first failure while the reads run on, and its
 * finish() decides at the end whether the record is handed out. Flat requests go through
 * lanReadFlat; those whose fields are encoded again in "msg" go through lanReadInMsg, which takes
 * "user_ip" from the outer object. Requests with extra rules, such as updateOrder with its list of
 * lines, drive the reader themselves. The order of reads matters throughout, since it settles
 * which fault is reported.
 */
#include "lan/LanRequests.h"

#include <initializer_list>
#include <type_traits>

namespace LanProtocol {

// The document a request carries as text in "msg"; none when it is absent, empty, not JSON or
// not of the kind wanted.
static std::optional<Json> lanMsgDocument(const Json &request, bool list, QString *error)
{
    // One error text serves all the failures, so an absent "msg" is reported just like a malformed
    // one. UpdateOrder::read therefore checks for an empty text before it calls this.
    const QString text = JsonText::get(request, "msg", QString(), true);
    std::optional<Json> doc = JsonText::parse(text);
    if (!doc || (list ? !doc->is_array() : !doc->is_object())) {
        if (error)
            *error = list ? QStringLiteral("msg: not the text of a list")
                          : QStringLiteral("msg: not the text of an object");
        return std::nullopt;
    }
    return doc;
}

// One text field of a request record under its wire name: one that must be there (`lanNeed`),
// one that is "" when absent (`lanOrEmpty`) or one that keeps absent and null apart (`lanOpt`).
namespace {
// Exactly one of `text` and `optText` is set, by the three helpers below, and lanReadFields picks
// the read from that. `required` counts only together with `text`. `key` is not copied, so pass
// string literals.
template <typename T> struct LanField {
    const char *key;
    QString T::*text = nullptr;
    OptText T::*optText = nullptr;
    bool required = false;
};
} // namespace

template <typename T> static LanField<T> lanNeed(QString T::*member, const char *key)
{
    return {key, member, nullptr, true};
}

template <typename T> static LanField<T> lanOrEmpty(QString T::*member, const char *key)
{
    return {key, member, nullptr, false};
}

template <typename T> static LanField<T> lanOpt(OptText T::*member, const char *key)
{
    return {key, nullptr, member, false};
}

// Reads the fields in the order listed, so the first that does not fit is the one `r` names.
template <typename T>
static void lanReadFields(
    JsonText::Reader &r, T &record, std::initializer_list<LanField<std::type_identity_t<T>>> fields)
{
    // A failed read does not stop the loop: the remaining fields are still read and the reader
    // remembers the fault. The record is therefore only meaningful once finish() or ok() has been
    // consulted. The std::type_identity_t in the signature leaves T to be settled by `record`
    // alone.
    for (const LanField<T> &f : fields) {
        if (f.optText)
            record.*f.optText = r.text(f.key);
        else if (f.required)
            record.*f.text = r.requiredText(f.key);
        else
            record.*f.text = r.text(f.key).value_or(QString());
    }
}

// A request whose fields all stand at its top level as plain texts.
template <typename T>
static std::optional<T> lanReadFlat(const Json &request, const char *what, QString *error,
    std::initializer_list<LanField<std::type_identity_t<T>>> fields)
{
    // The reader works on the outer object directly, so "user_ip" can simply be listed among the
    // fields, unlike in lanReadInMsg.
    JsonText::Reader r(request);
    T record;
    lanReadFields(r, record, fields);
    return r.finish(record, QString::fromLatin1(what), error);
}

// "user_ip" of a request whose other fields travel in "msg"; a value that is not a text fails `r`.
static OptText lanUserIp(const Json &request, JsonText::Reader &r)
{
    // A second reader is needed because `r` looks at the decoded "msg", where "user_ip" does not
    // stand. Its error is carried over to `r` so that one finish() call covers both objects.
    JsonText::Reader top(request);
    const OptText ip = top.text("user_ip");
    if (!top.ok())
        r.fail(top.error());
    return ip;
}

// A request whose fields travel in "msg" and whose "user_ip" stands beside it: `fill` reads the
// fields from the decoded "msg", then "user_ip" is read.
template <typename T, typename Fill>
static std::optional<T> lanReadInMsg(const Json &request, const char *what, QString *error, Fill fill)
{
    // Kept in a local that outlives the reader built on it.
    const std::optional<Json> msg = lanMsgDocument(request, false, error);
    if (!msg)
        return std::nullopt;
    JsonText::Reader r(*msg);
    T record;
    fill(r, record);
    // Has to come before finish(), or a malformed "user_ip" would go unnoticed. Coming after
    // `fill`, it leaves faults inside "msg" to be reported first.
    record.user_ip = lanUserIp(request, r);
    return r.finish(record, QString::fromLatin1(what), error);
}

// The fields that name the table order being opened, which starting and splitting one both carry.
template <typename T> static void lanReadOrderOpening(JsonText::Reader &r, T &order)
{
    // All six are required, so T must have each of them as a plain QString member.
    lanReadFields(r, order,
        {lanNeed(&T::rest_id, "rest_id"), lanNeed(&T::rest_uniq_id, "rest_uniq_id"), lanNeed(&T::table_id, "table_id"),
            lanNeed(&T::token_number, "token_number"), lanNeed(&T::order_no, "order_no"),
            lanNeed(&T::userid, "userid")});
}

// The payment fields of finishing (all of them) or splitting (without the last four; "taxes" of any kind).
static TablePayment lanPaymentOf(JsonText::Reader &r, bool split)
{
    using P = TablePayment;
    P p;
    // The list is broken into several calls so that "taxes" and the finish-only fields can be
    // handled in between without disturbing the order in which faults are found. Every payment
    // field is optional; absent ones stay unset.
    lanReadFields(r, p,
        {lanOpt(&P::cash, "cash"), lanOpt(&P::cust_address, "cust_address"), lanOpt(&P::cust_email, "cust_email"),
            lanOpt(&P::cust_name, "cust_name"), lanOpt(&P::cust_phone, "cust_phone"),
            lanOpt(&P::cust_tax_no, "cust_tax_no"), lanOpt(&P::grand_total, "grand_total"),
            lanOpt(&P::order_comment, "order_comment"), lanOpt(&P::pay_mode, "pay_mode"),
            lanOpt(&P::return_cash, "return_cash"), lanOpt(&P::total_amt, "total_amt")});
    if (split) {
        // Taken without a kind check and stored as JSON text: a list [1,2] becomes "[1,2]", and a
        // value that is already a string keeps its JSON quotes. In the finishing branch below, a
        // list would fail the request, because only a text is accepted there.
        if (r.has("taxes"))
            p.taxes = JsonText::dump(r.object().at("taxes"));
    } else {
        p.taxes = r.text("taxes");
    }
    lanReadFields(r, p,
        {lanOpt(&P::issplit, "issplit"), lanOpt(&P::split_array, "split_array"),
            lanOpt(&P::extra_charges, "extra_charges")});
    // These stay unset for a split even if the request carries them, and a bad value in one of
    // them cannot fail it.
    if (!split)
        lanReadFields(r, p,
            {lanOpt(&P::rounding_json, "rounding_json"), lanOpt(&P::redeem_points, "redeem_points"),
                lanOpt(&P::trans_id, "trans_id"), lanOpt(&P::tip, "tip")});
    return p;
}

std::optional<StartNewOrder> StartNewOrder::read(const Json &request, QString *error)
{
    using S = StartNewOrder;
    // Fields are read from the decoded "msg"; `user_ip` is filled by lanReadInMsg afterwards. The
    // head count and user name are required here, while SplitOrder::read lets both be absent.
    return lanReadInMsg<S>(request, "startNewOrder", error, [](JsonText::Reader &r, S &s) {
        lanReadOrderOpening(r, s);
        lanReadFields(r, s,
            {lanNeed(&S::noppl, "noppl"), lanNeed(&S::usernm, "usernm"), lanOrEmpty(&S::cust_nm, "cust_nm"),
                lanOrEmpty(&S::cust_ph, "cust_ph"), lanOpt(&S::sitting, "sitting")});
    });
}

std::optional<GetOrderDetail> GetOrderDetail::read(const Json &request, QString *error)
{
    return lanReadInMsg<GetOrderDetail>(request, "getOrderDetail", error, [](JsonText::Reader &r, GetOrderDetail &g) {
        g.userid = r.requiredText("userid");
        // form() takes any kind of value, so absence has to be tested separately. A number 12 is
        // accepted as "12", where requiredText would turn it down.
        if (!r.has("orderid"))
            r.fail(QStringLiteral("orderid: missing"));
        g.orderid = r.form("orderid");
    });
}

// Reads one entry of an updateOrder list. The fields come in groups because the unit fields depend
// on "soldby", and "tax" and "var_array" need decoding of their own; all faults end up in the same
// reader, so one bad variant rejects the whole line.
std::optional<HandheldLine> HandheldLine::read(const Json &line, QString *error)
{
    using L = HandheldLine;
    JsonText::Reader r(line);
    L l;
    lanReadFields(r, l,
        {lanNeed(&L::dish_id, "dish_id"), lanOpt(&L::dish_name, "dish_name"), lanOpt(&L::price, "price"),
            lanOpt(&L::priceperdish, "priceperdish"), lanOpt(&L::price_wt, "price_wt"), lanOpt(&L::tot_tax, "tot_tax"),
            lanOpt(&L::soldby, "soldby"), lanOpt(&L::qty, "qty"), lanOpt(&L::pre_nm, "pre_nm"),
            lanOpt(&L::pre_id, "pre_id"), lanOpt(&L::tax_amt, "tax_amt"), lanOpt(&L::pref_flag, "pref_flag"),
            lanOpt(&L::cuisine_id, "cuisine_id"), lanOpt(&L::priceper_wt, "priceper_wt"),
            lanOpt(&L::tot_disc, "tot_disc"), lanOpt(&L::comment, "comment")});
    // An absent "soldby" also counts as not "each". A line without it and with "weight" given as
    // the number 5 fails, whereas an "each" line with the same weight passes and leaves `weight`
    // unset.
    if (l.soldby != QLatin1StringView("each")) {
        lanReadFields(r, l,
            {lanOpt(&L::weight, "weight"), lanOpt(&L::uu_id, "uu_id"), lanOpt(&L::uu_nm, "uu_nm"),
                lanOpt(&L::pu_id, "pu_id"), lanOpt(&L::pu_nm, "pu_nm"), lanOpt(&L::u_id, "u_id"),
                lanOpt(&L::u_nm, "u_nm"), lanOpt(&L::sortnm, "sortnm")});
    } else {
        // The dish's catalog row, not "soldby", decides whether the line is weighed: the unit fields
        // of a line said to be sold by the piece are kept when they are texts, and fail nothing.
        const std::pair<OptText L::*, const char *> units[]
            = {{&L::weight, "weight"}, {&L::uu_id, "uu_id"}, {&L::uu_nm, "uu_nm"}, {&L::pu_id, "pu_id"},
                {&L::pu_nm, "pu_nm"}, {&L::u_id, "u_id"}, {&L::u_nm, "u_nm"}, {&L::sortnm, "sortnm"}};
        // The string test comes before the read, so null, numbers and lists are skipped without
        // touching the reader.
        for (const auto &[member, key] : units)
            if (r.has(key) && r.object().at(key).is_string())
                l.*member = JsonText::text(r.object().at(key));
    }
    lanReadFields(r, l, {lanOpt(&L::offer, "offer"), lanOpt(&L::tax, "tax")});
    // An absent or empty "tax" is fine and leaves `taxdata` null. Once there is text, it must
    // decode to an object with a "taxdata" list; the text {"taxdata":[]} yields an empty list,
    // which is not the same as null.
    if (JsonText::filled(l.tax)) {
        const std::optional<Json> tax = JsonText::parse(*l.tax);
        if (tax && tax->is_object() && tax->contains("taxdata") && tax->at("taxdata").is_array())
            l.taxdata = tax->at("taxdata");
        else
            r.fail(QStringLiteral("tax: not the text of {\"taxdata\": [...]}"));
    }
    // A "var_array" that is missing or not a list is passed over without a fault, but an entry
    // inside a list is held to the field rules.
    if (r.has("var_array") && r.object().at("var_array").is_array()) {
        for (const Json &v : r.object().at("var_array")) {
            // Each variant gets its own reader, since its keys are looked up in the entry and not
            // in the line.
            JsonText::Reader vr(v);
            LineVariant variant;
            lanReadFields(vr, variant,
                {lanOpt(&LineVariant::amount, "amount"), lanOpt(&LineVariant::amount_wt, "amount_wt"),
                    lanOpt(&LineVariant::id, "id"), lanOpt(&LineVariant::name, "name"),
                    lanOrEmpty(&LineVariant::quantity, "quantity")});
            // Covers both an absent quantity, which was read as "", and one sent empty.
            if (variant.quantity.isEmpty())
                variant.quantity = QStringLiteral("1");
            // Hands the variant's fault to the line's reader. The variant is still appended, which
            // does no harm because finish() then withholds the whole line.
            if (!vr.ok())
                r.fail(QStringLiteral("var_array: ") + vr.error());
            l.var_array << variant;
        }
    }
    l.oi_time = r.requiredText("oi_time");
    return r.finish(l, QStringLiteral("line"), error);
}

// Works in two stages: the outer fields must all fit or nothing is returned, but the lines are
// accepted up to the first bad one. A returned record can therefore be partial, and callers must
// look at `lineError`, since `error` does not report a bad line.
std::optional<UpdateOrder> UpdateOrder::read(const Json &request, QString *error)
{
    JsonText::Reader top(request);
    UpdateOrder u;
    u.oid = top.requiredText("oid");
    u.has_table_id = top.has("table_id");
    u.user_ip = top.text("user_ip");
    // Checked before the lines are touched, so a bad outer field is reported in preference to
    // anything in "msg".
    if (!top.ok())
        return top.finish(u, QStringLiteral("updateOrder"), error);
    // Gives the empty case its own message. A "msg" holding the text [] is not caught here: it
    // gives a record with no lines and no line error.
    if (JsonText::get(request, "msg", QString(), true).isEmpty()) {
        if (error)
            *error = QStringLiteral("updateOrder: no lines");
        return std::nullopt;
    }
    const std::optional<Json> lines = lanMsgDocument(request, true, error);
    if (!lines)
        return std::nullopt;
    for (const Json &line : *lines) {
        // With three lines of which the second lacks "dish_id", `lines` ends up with one entry,
        // `lineError` tells what was wrong with the second, and the third is never looked at.
        std::optional<HandheldLine> l = HandheldLine::read(line, &u.lineError);
        if (!l)
            break;
        u.lines << std::move(*l);
    }
    return u;
}

std::optional<CancelItem> CancelItem::read(const Json &request, QString *error)
{
    using C = CancelItem;
    // Only the order line's id is required. `user_ip` stays unset when absent.
    return lanReadFlat<C>(request, "cancelItem", error,
        {lanNeed(&C::orderdetail_id, "orderdetail_id"), lanOpt(&C::order_id, "order_id"),
            lanOpt(&C::user_ip, "user_ip")});
}

std::optional<CancelOrder> CancelOrder::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    CancelOrder c;
    c.order_id = r.requiredText("order_id");
    // lanOrEmpty would let an absent "table_id" through as "", so presence is tested first. Null
    // and "" pass this test and become "0" below.
    if (!r.has("table_id"))
        r.fail(QStringLiteral("table_id: missing"));
    lanReadFields(r, c, {lanOrEmpty(&CancelOrder::table_id, "table_id"), lanOpt(&CancelOrder::user_ip, "user_ip")});
    if (c.table_id.isEmpty())
        c.table_id = QStringLiteral("0");
    return r.finish(c, QStringLiteral("cancelOrder"), error);
}

std::optional<UpdateDiscountOffer> UpdateDiscountOffer::read(const Json &request, QString *error)
{
    using D = UpdateDiscountOffer;
    // Only the order id is required; a missing discount, offer or charge arrives as "", so later
    // code cannot tell it from one sent empty.
    return lanReadFlat<D>(request, "updateDiscountOffer", error,
        {lanNeed(&D::order_id, "order_id"), lanOrEmpty(&D::disc_json, "disc_json"),
            lanOrEmpty(&D::offer_id, "offer_id"), lanOrEmpty(&D::offer_name, "offer_name"),
            lanOrEmpty(&D::bill_disc_amt, "bill_disc_amt"), lanOrEmpty(&D::service_charge, "service_charge"),
            lanOpt(&D::user_ip, "user_ip")});
}

std::optional<FinishOrder> FinishOrder::read(const Json &request, QString *error)
{
    using F = FinishOrder;
    return lanReadInMsg<F>(request, "finishOrder", error, [](JsonText::Reader &r, F &f) {
        // The payment comes first, so a malformed payment field is reported ahead of a missing
        // order id.
        f.payment = lanPaymentOf(r, false);
        lanReadFields(r, f,
            {lanNeed(&F::order_id, "order_id"), lanNeed(&F::tabel_id, "tabel_id"),
                lanOrEmpty(&F::is_merge, "is_merge")});
    });
}

std::optional<ChangeTable> ChangeTable::read(const Json &request, QString *error)
{
    using C = ChangeTable;
    // The two tables and the order are required. `user_id` keeps its absence, which lets
    // changeTableResult leave the member out of the reply.
    return lanReadFlat<C>(request, "changeTable", error,
        {lanNeed(&C::old_table_id, "old_table_id"), lanNeed(&C::new_table_id, "new_table_id"),
            lanNeed(&C::order_id, "order_id"), lanOpt(&C::user_id, "user_id"), lanOpt(&C::user_ip, "user_ip")});
}

std::optional<SplitOrder> SplitOrder::read(const Json &request, QString *error)
{
    using S = SplitOrder;
    // Follows the same steps as lanReadInMsg but keeps the decoded document in hand, because the
    // record has to carry it for splitOrderResult. It is not const for the same reason: it is
    // moved out at the end.
    std::optional<Json> msg = lanMsgDocument(request, false, error);
    if (!msg)
        return std::nullopt;
    JsonText::Reader r(*msg);
    S s;
    lanReadOrderOpening(r, s);
    lanReadFields(r, s,
        {lanOrEmpty(&S::noppl, "noppl"), lanOrEmpty(&S::cust_nm, "cust_nm"), lanOrEmpty(&S::cust_ph, "cust_ph"),
            lanOpt(&S::sitting, "sitting"), lanOpt(&S::usernm, "usernm"), lanOpt(&S::order_id, "order_id"),
            lanOpt(&S::order_detail_ids, "order_detail_ids")});
    s.payment = lanPaymentOf(r, true);
    s.user_ip = lanUserIp(request, r);
    if (!r.ok())
        return r.finish(s, QStringLiteral("splitOrder"), error);
    // Moved only after the last use of `r`, which was built on this document; reading another
    // field below this line would look at an emptied value.
    s.msg = std::move(*msg);
    return s;
}

// Decodes in two steps: "sel_tbl" and "main_tbl" are texts of the request, and "main_tbl" is
// itself JSON text. For example, {"table_id":"4","order_id":"17"} in "main_tbl" gives
// main_table_id "4" and main_order_id "17".
std::optional<AddMergeTables> AddMergeTables::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    AddMergeTables a;
    a.sel_tbl = r.requiredText("sel_tbl");
    const QString mainText = r.requiredText("main_tbl");
    // Stops here so that a missing outer field is reported as such and not as a fault within
    // "main_tbl".
    if (!r.ok())
        return r.finish(a, QStringLiteral("addmergeTbl"), error);
    // Text that does not parse becomes a null value, leaving the required reads below to report
    // the failure, so no separate error path is needed.
    const Json main = JsonText::parse(mainText).value_or(Json());
    JsonText::Reader m(main);
    a.main_table_id = m.requiredText("table_id");
    a.main_order_id = m.requiredText("order_id");
    return m.finish(a, QStringLiteral("addmergeTbl: main_tbl"), error);
}

std::optional<UpdateItemStatus> UpdateItemStatus::read(const Json &request, QString *error)
{
    using U = UpdateItemStatus;
    return lanReadInMsg<U>(request, "updateItemStatus", error, [&request](JsonText::Reader &r, U &u) {
        lanReadFields(r, u, {lanNeed(&U::status, "status"), lanNeed(&U::id, "id")});
        // Takes the original text and not a dump of the decoded object, so spacing and member
        // order survive unchanged. `request` is captured by reference, which is fine because the
        // lambda runs within this call.
        u.msg = JsonText::get(request, "msg", QString(), true);
    });
}

std::optional<UpdatePaymentTrans> UpdatePaymentTrans::read(const Json &request, QString *error)
{
    using U = UpdatePaymentTrans;
    // Everything but the address is required, so updatePaymentTransResult can echo the transaction
    // fields without checking for absence.
    return lanReadFlat<U>(request, "updatePaymentTrans", error,
        {lanNeed(&U::order_id, "order_id"), lanNeed(&U::trans_id, "trans_id"), lanNeed(&U::merchant_id, "merchant_id"),
            lanNeed(&U::qr_string, "qr_string"), lanOpt(&U::user_ip, "user_ip")});
}

std::optional<Disconnect> Disconnect::read(const Json &request, QString *error)
{
    return lanReadFlat<Disconnect>(
        request, "Disconnect", error, {lanNeed(&Disconnect::device_id, "device_id"), lanOpt(&Disconnect::ip, "ip")});
}

std::optional<CheckConnection> CheckConnection::read(const Json &request, QString *error)
{
    // The only field is optional, so an empty object is a valid request; an "ip" that is not a
    // text still fails.
    return lanReadFlat<CheckConnection>(request, "check_connection", error, {lanOpt(&CheckConnection::ip, "ip")});
}

// What a kitchen display says of the table order behind the lines it started or served.
template <typename T> static void lanReadKitchenStatus(JsonText::Reader &r, T &k)
{
    // All three are optional, so a request without any of them passes. T must declare them as
    // OptText under these exact names.
    lanReadFields(r, k,
        {lanOpt(&T::status, "status"), lanOpt(&T::tblId, "tblId"), lanOpt(&T::orderTbl_OrderId, "orderTbl_OrderId")});
}

std::optional<KitchenItemStatus> KitchenItemStatus::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    KitchenItemStatus k;
    k.orderdetailid = r.requiredText("orderdetailid");
    lanReadKitchenStatus(r, k);
    // The key has a small "d" and is singular; the request for several lines uses
    // "orderTbl_DetailIds" with a capital "D". The two are not interchangeable.
    k.orderTbl_detailId = r.text("orderTbl_detailId");
    return r.finish(k, QStringLiteral("k_update_itemStatus"), error);
}

std::optional<KitchenOrderStatus> KitchenOrderStatus::read(const Json &request, QString *error)
{
    return lanReadFlat<KitchenOrderStatus>(
        request, "k_update_orderStatus", error, {lanNeed(&KitchenOrderStatus::order_id, "order_id")});
}

std::optional<KitchenItemsStatus> KitchenItemsStatus::read(const Json &request, QString *error)
{
    using K = KitchenItemsStatus;
    JsonText::Reader r(request);
    K k;
    // `orderdetailids` is kept as the single text that was sent; splitting it into ids is left to
    // the caller.
    lanReadFields(r, k,
        {lanNeed(&K::order_id, "order_id"), lanNeed(&K::orderdetailids, "orderdetailids"),
            lanOpt(&K::orderTbl_DetailIds, "orderTbl_DetailIds")});
    lanReadKitchenStatus(r, k);
    return r.finish(k, QStringLiteral("k_items_status"), error);
}

} // namespace LanProtocol
