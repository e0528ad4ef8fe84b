#include "kitchen/KitchenDisplayMessage.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"

namespace {

QString kdsTextOr(JsonText::Reader &r, const char *key, const QString &absent = QStringLiteral(""))
{
    return r.text(key).value_or(absent);
}

KitchenDisplayMessage::Action kdsAction(const OptText &action)
{
    if (action == u"finishOrder")
        return KitchenDisplayMessage::Action::Finish;
    if (action == u"cancelOrder")
        return KitchenDisplayMessage::Action::Cancel;
    if (action == u"removeItem")
        return KitchenDisplayMessage::Action::RemoveItem;
    return KitchenDisplayMessage::Action::Order;
}

// The customer as the kitchen-ticket switches show it: the name, then a tab and the phone.
QString kdsCustomer(JsonText::Reader &r)
{
    const OptText name = r.text("cust_name");
    const OptText phone = r.text("cust_phone");
    QString text = name && KeyConst::retriveVal(SettingKey::PrintCustomerNameOnKot) ? *name : QStringLiteral("");
    if (phone && KeyConst::retriveVal(SettingKey::PrintCustomerPhoneOnKot))
        text += u'\t' + *phone;
    return text;
}

std::optional<KitchenDisplayMessage::Line> kdsLine(const Json &map, QString *error)
{
    JsonText::Reader r(map);
    KitchenDisplayMessage::Line line;
    const std::optional<bool> isNew = r.boolean("isnew");
    if (!r.isNull("detail_id"))
        line.detail.orderdetailid = r.form("detail_id");
    line.changed = isNew == false && line.detail.orderdetailid.has_value();
    line.detail.quantity = kdsTextOr(r, "quantity");
    line.detail.pref = r.text("prenm");
    if (!line.changed) {
        line.detail.dishid = kdsTextOr(r, "dishid");
        line.detail.dishname = kdsTextOr(r, "dishname");
        const OptText typed = r.text("dish_name");
        if (JsonText::filled(typed))
            line.detail.dishname = *line.detail.dishname + QStringLiteral(" (") + *typed + u')';
        line.detail.comment = kdsTextOr(r, "dish_comment");
        line.detail.weight = r.text("weight");
        line.detail.unit_name = kdsTextOr(r, "unit_sort_name");
    }
    return r.finish(std::move(line), QStringLiteral("line"), error);
}

} // namespace

KitchenOrderPojo KitchenDisplayMessage::record() const
{
    KitchenOrderPojo k;
    k.orderId = orderId;
    k.orderNo = orderNo;
    k.token = token;
    k.orderTime = orderTime;
    k.userName = userName;
    k.userId = userId;
    k.custName = customer;
    k.tableId = tableId;
    k.tableName = tableName;
    const bool aggregator = orderType == u"urban_piper" || orderType == u"werafood";
    k.orderType = aggregator && payModeText ? *payModeText : orderType;
    return k;
}

std::optional<KitchenDisplayMessage> KitchenDisplayMessage::read(
    const QString &json, const QString &source, QString *error)
{
    // The parser's reason may quote the text, customer details included: not for the log.
    const std::optional<Json> parsed = JsonText::parse(json);
    if (!parsed) {
        if (error)
            *error = QStringLiteral("not JSON");
        return std::nullopt;
    }
    return read(*parsed, source, error);
}

std::optional<KitchenDisplayMessage> KitchenDisplayMessage::read(const Json &map, const QString &source, QString *error)
{
    JsonText::Reader r(map);
    KitchenDisplayMessage m;
    m.action = kdsAction(r.text("action"));
    m.orderNo = kdsTextOr(r, "order_no");
    m.orderTime = kdsTextOr(r, "order_time");
    m.orderId = kdsTextOr(r, "orderid", QStringLiteral("0"));
    // Ending an order reads nothing more: the rest of the map cannot keep it on the displays.
    if (m.endsOrder())
        return r.finish(std::move(m), QStringLiteral("kitchen order"), error);
    m.token = kdsTextOr(r, "token");
    if (const OptText display = r.text("display_token"))
        m.token += QStringLiteral(" (") + *display + u')';
    m.userName = kdsTextOr(r, "user_name");
    m.userId = kdsTextOr(r, "user_id");
    m.orderType = kdsTextOr(r, "order_type");
    m.customer = kdsCustomer(r);
    if (source == TABLE_SOURCE) {
        m.tableId = kdsTextOr(r, "tbl_id");
        m.tableName = kdsTextOr(r, "tbl_nm");
    }
    m.payModeText = r.text("pay_mode_text");
    // A null list of ids names no line.
    if (r.has("detail_ids"))
        m.detailIds = kdsTextOr(r, "detail_ids");
    if (r.ok() && !r.isNull("order")) {
        const Json &order = map.at("order");
        if (!order.is_array())
            r.fail(QStringLiteral("order: not a list"));
        for (size_t i = 0; r.ok() && i < order.size(); ++i) {
            QString why;
            std::optional<Line> line = kdsLine(order[i], &why);
            if (line)
                m.lines.append(std::move(*line));
            else
                r.fail(QStringLiteral("order: line %1: %2").arg(i + 1).arg(why));
        }
    }
    return r.finish(std::move(m), QStringLiteral("kitchen order"), error);
}
