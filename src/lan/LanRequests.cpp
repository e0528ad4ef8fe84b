#include "lan/LanRequests.h"

namespace LanProtocol {

// The document a request carries as text in "msg"; none when it is absent, empty, not JSON or
// not of the kind wanted.
static std::optional<Json> lanMsgDocument(const Json &request, bool list, QString *error)
{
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

static QString lanTextOrEmpty(JsonText::Reader &r, const char *key)
{
    return r.text(key).value_or(QString());
}

// "user_ip" of a request whose other fields travel in "msg"; a value that is not a text fails `r`.
static OptText lanUserIp(const Json &request, JsonText::Reader &r)
{
    JsonText::Reader top(request);
    const OptText ip = top.text("user_ip");
    if (!top.ok())
        r.fail(top.error());
    return ip;
}

// The payment fields of finishing (all of them) or splitting (without the last four; "taxes" of any kind).
static TablePayment lanPaymentOf(JsonText::Reader &r, bool split)
{
    TablePayment p;
    p.cash = r.text("cash");
    p.cust_address = r.text("cust_address");
    p.cust_email = r.text("cust_email");
    p.cust_name = r.text("cust_name");
    p.cust_phone = r.text("cust_phone");
    p.cust_tax_no = r.text("cust_tax_no");
    p.grand_total = r.text("grand_total");
    p.order_comment = r.text("order_comment");
    p.pay_mode = r.text("pay_mode");
    p.return_cash = r.text("return_cash");
    p.total_amt = r.text("total_amt");
    if (split) {
        if (r.has("taxes"))
            p.taxes = JsonText::dump(r.object().at("taxes"));
    } else {
        p.taxes = r.text("taxes");
    }
    p.issplit = r.text("issplit");
    p.split_array = r.text("split_array");
    p.extra_charges = r.text("extra_charges");
    if (!split) {
        p.rounding_json = r.text("rounding_json");
        p.redeem_points = r.text("redeem_points");
        p.trans_id = r.text("trans_id");
        p.tip = r.text("tip");
    }
    return p;
}

std::optional<StartNewOrder> StartNewOrder::read(const Json &request, QString *error)
{
    const std::optional<Json> msg = lanMsgDocument(request, false, error);
    if (!msg)
        return std::nullopt;
    JsonText::Reader r(*msg);
    StartNewOrder s;
    s.rest_id = r.requiredText("rest_id");
    s.rest_uniq_id = r.requiredText("rest_uniq_id");
    s.table_id = r.requiredText("table_id");
    s.token_number = r.requiredText("token_number");
    s.order_no = r.requiredText("order_no");
    s.userid = r.requiredText("userid");
    s.noppl = r.requiredText("noppl");
    s.usernm = r.requiredText("usernm");
    s.cust_nm = lanTextOrEmpty(r, "cust_nm");
    s.cust_ph = lanTextOrEmpty(r, "cust_ph");
    s.sitting = r.text("sitting");
    s.user_ip = lanUserIp(request, r);
    return r.finish(s, QStringLiteral("startNewOrder"), error);
}

std::optional<GetOrderDetail> GetOrderDetail::read(const Json &request, QString *error)
{
    const std::optional<Json> msg = lanMsgDocument(request, false, error);
    if (!msg)
        return std::nullopt;
    JsonText::Reader r(*msg);
    GetOrderDetail g;
    g.userid = r.requiredText("userid");
    if (!r.has("orderid"))
        r.fail(QStringLiteral("orderid: missing"));
    g.orderid = r.form("orderid");
    g.user_ip = lanUserIp(request, r);
    return r.finish(g, QStringLiteral("getOrderDetail"), error);
}

std::optional<HandheldLine> HandheldLine::read(const Json &line, QString *error)
{
    JsonText::Reader r(line);
    HandheldLine l;
    l.dish_id = r.requiredText("dish_id");
    l.dish_name = r.text("dish_name");
    l.price = r.text("price");
    l.priceperdish = r.text("priceperdish");
    l.price_wt = r.text("price_wt");
    l.tot_tax = r.text("tot_tax");
    l.soldby = r.text("soldby");
    l.qty = r.text("qty");
    l.pre_nm = r.text("pre_nm");
    l.pre_id = r.text("pre_id");
    l.tax_amt = r.text("tax_amt");
    l.pref_flag = r.text("pref_flag");
    l.cuisine_id = r.text("cuisine_id");
    l.priceper_wt = r.text("priceper_wt");
    l.tot_disc = r.text("tot_disc");
    l.comment = r.text("comment");
    if (!l.soldByEach()) {
        l.weight = r.text("weight");
        l.uu_id = r.text("uu_id");
        l.uu_nm = r.text("uu_nm");
        l.pu_id = r.text("pu_id");
        l.pu_nm = r.text("pu_nm");
        l.u_id = r.text("u_id");
        l.u_nm = r.text("u_nm");
        l.sortnm = r.text("sortnm");
    }
    l.offer = r.text("offer");
    l.tax = r.text("tax");
    if (JsonText::filled(l.tax)) {
        const std::optional<Json> tax = JsonText::parse(*l.tax);
        if (tax && tax->is_object() && tax->contains("taxdata") && tax->at("taxdata").is_array())
            l.taxdata = tax->at("taxdata");
        else
            r.fail(QStringLiteral("tax: not the text of {\"taxdata\": [...]}"));
    }
    if (r.has("var_array") && r.object().at("var_array").is_array()) {
        for (const Json &v : r.object().at("var_array")) {
            JsonText::Reader vr(v);
            LineVariant variant;
            variant.amount = vr.text("amount");
            variant.amount_wt = vr.text("amount_wt");
            variant.id = vr.text("id");
            variant.name = vr.text("name");
            variant.quantity = vr.text("quantity").value_or(QString());
            if (variant.quantity.isEmpty())
                variant.quantity = QStringLiteral("1");
            if (!vr.ok())
                r.fail(QStringLiteral("var_array: ") + vr.error());
            l.var_array << variant;
        }
    }
    l.oi_time = r.requiredText("oi_time");
    return r.finish(l, QStringLiteral("line"), error);
}

std::optional<UpdateOrder> UpdateOrder::read(const Json &request, QString *error)
{
    JsonText::Reader top(request);
    UpdateOrder u;
    u.oid = top.requiredText("oid");
    u.has_table_id = top.has("table_id");
    u.user_ip = top.text("user_ip");
    if (!top.ok())
        return top.finish(u, QStringLiteral("updateOrder"), error);
    if (JsonText::get(request, "msg", QString(), true).isEmpty()) {
        if (error)
            *error = QStringLiteral("updateOrder: no lines");
        return std::nullopt;
    }
    const std::optional<Json> lines = lanMsgDocument(request, true, error);
    if (!lines)
        return std::nullopt;
    for (const Json &line : *lines) {
        std::optional<HandheldLine> l = HandheldLine::read(line, &u.lineError);
        if (!l)
            break;
        u.lines << std::move(*l);
    }
    return u;
}

std::optional<CancelItem> CancelItem::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    CancelItem c;
    c.orderdetail_id = r.requiredText("orderdetail_id");
    c.order_id = r.text("order_id");
    c.user_ip = r.text("user_ip");
    return r.finish(c, QStringLiteral("cancelItem"), error);
}

std::optional<CancelOrder> CancelOrder::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    CancelOrder c;
    c.order_id = r.requiredText("order_id");
    if (!r.has("table_id"))
        r.fail(QStringLiteral("table_id: missing"));
    c.table_id = lanTextOrEmpty(r, "table_id");
    if (c.table_id.isEmpty())
        c.table_id = QStringLiteral("0");
    c.user_ip = r.text("user_ip");
    return r.finish(c, QStringLiteral("cancelOrder"), error);
}

std::optional<UpdateDiscountOffer> UpdateDiscountOffer::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    UpdateDiscountOffer d;
    d.order_id = r.requiredText("order_id");
    d.disc_json = lanTextOrEmpty(r, "disc_json");
    d.offer_id = lanTextOrEmpty(r, "offer_id");
    d.offer_name = lanTextOrEmpty(r, "offer_name");
    d.bill_disc_amt = lanTextOrEmpty(r, "bill_disc_amt");
    d.service_charge = lanTextOrEmpty(r, "service_charge");
    d.user_ip = r.text("user_ip");
    return r.finish(d, QStringLiteral("updateDiscountOffer"), error);
}

std::optional<FinishOrder> FinishOrder::read(const Json &request, QString *error)
{
    const std::optional<Json> msg = lanMsgDocument(request, false, error);
    if (!msg)
        return std::nullopt;
    JsonText::Reader r(*msg);
    FinishOrder f;
    f.payment = lanPaymentOf(r, false);
    f.order_id = r.requiredText("order_id");
    f.tabel_id = r.requiredText("tabel_id");
    f.is_merge = lanTextOrEmpty(r, "is_merge");
    f.user_ip = lanUserIp(request, r);
    return r.finish(f, QStringLiteral("finishOrder"), error);
}

std::optional<ChangeTable> ChangeTable::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    ChangeTable c;
    c.old_table_id = r.requiredText("old_table_id");
    c.new_table_id = r.requiredText("new_table_id");
    c.order_id = r.requiredText("order_id");
    c.user_id = r.text("user_id");
    c.user_ip = r.text("user_ip");
    return r.finish(c, QStringLiteral("changeTable"), error);
}

std::optional<SplitOrder> SplitOrder::read(const Json &request, QString *error)
{
    std::optional<Json> msg = lanMsgDocument(request, false, error);
    if (!msg)
        return std::nullopt;
    JsonText::Reader r(*msg);
    SplitOrder s;
    s.rest_id = r.requiredText("rest_id");
    s.rest_uniq_id = r.requiredText("rest_uniq_id");
    s.table_id = r.requiredText("table_id");
    s.token_number = r.requiredText("token_number");
    s.order_no = r.requiredText("order_no");
    s.userid = r.requiredText("userid");
    s.noppl = lanTextOrEmpty(r, "noppl");
    s.cust_nm = lanTextOrEmpty(r, "cust_nm");
    s.cust_ph = lanTextOrEmpty(r, "cust_ph");
    s.sitting = r.text("sitting");
    s.usernm = r.text("usernm");
    s.order_id = r.text("order_id");
    s.order_detail_ids = r.text("order_detail_ids");
    s.payment = lanPaymentOf(r, true);
    s.user_ip = lanUserIp(request, r);
    if (!r.ok())
        return r.finish(s, QStringLiteral("splitOrder"), error);
    s.msg = std::move(*msg);
    return s;
}

std::optional<AddMergeTables> AddMergeTables::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    AddMergeTables a;
    a.sel_tbl = r.requiredText("sel_tbl");
    const QString mainText = r.requiredText("main_tbl");
    if (!r.ok())
        return r.finish(a, QStringLiteral("addmergeTbl"), error);
    const Json main = JsonText::parse(mainText).value_or(Json());
    JsonText::Reader m(main);
    a.main_table_id = m.requiredText("table_id");
    a.main_order_id = m.requiredText("order_id");
    return m.finish(a, QStringLiteral("addmergeTbl: main_tbl"), error);
}

std::optional<UpdateItemStatus> UpdateItemStatus::read(const Json &request, QString *error)
{
    const std::optional<Json> msg = lanMsgDocument(request, false, error);
    if (!msg)
        return std::nullopt;
    JsonText::Reader r(*msg);
    UpdateItemStatus u;
    u.status = r.requiredText("status");
    u.id = r.requiredText("id");
    u.msg = JsonText::get(request, "msg", QString(), true);
    u.user_ip = lanUserIp(request, r);
    return r.finish(u, QStringLiteral("updateItemStatus"), error);
}

std::optional<UpdatePaymentTrans> UpdatePaymentTrans::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    UpdatePaymentTrans u;
    u.order_id = r.requiredText("order_id");
    u.trans_id = r.requiredText("trans_id");
    u.merchant_id = r.requiredText("merchant_id");
    u.qr_string = r.requiredText("qr_string");
    u.user_ip = r.text("user_ip");
    return r.finish(u, QStringLiteral("updatePaymentTrans"), error);
}

std::optional<Disconnect> Disconnect::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    Disconnect d;
    d.device_id = r.requiredText("device_id");
    d.ip = r.text("ip");
    return r.finish(d, QStringLiteral("Disconnect"), error);
}

std::optional<CheckConnection> CheckConnection::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    CheckConnection c;
    c.ip = r.text("ip");
    return r.finish(c, QStringLiteral("check_connection"), error);
}

std::optional<KitchenItemStatus> KitchenItemStatus::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    KitchenItemStatus k;
    k.orderdetailid = r.requiredText("orderdetailid");
    k.status = r.text("status");
    k.tblId = r.text("tblId");
    k.orderTbl_OrderId = r.text("orderTbl_OrderId");
    k.orderTbl_detailId = r.text("orderTbl_detailId");
    return r.finish(k, QStringLiteral("k_update_itemStatus"), error);
}

std::optional<KitchenOrderStatus> KitchenOrderStatus::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    KitchenOrderStatus k;
    k.order_id = r.requiredText("order_id");
    return r.finish(k, QStringLiteral("k_update_orderStatus"), error);
}

std::optional<KitchenItemsStatus> KitchenItemsStatus::read(const Json &request, QString *error)
{
    JsonText::Reader r(request);
    KitchenItemsStatus k;
    k.order_id = r.requiredText("order_id");
    k.orderdetailids = r.requiredText("orderdetailids");
    k.orderTbl_DetailIds = r.text("orderTbl_DetailIds");
    k.status = r.text("status");
    k.tblId = r.text("tblId");
    k.orderTbl_OrderId = r.text("orderTbl_OrderId");
    return r.finish(k, QStringLiteral("k_items_status"), error);
}

} // namespace LanProtocol
