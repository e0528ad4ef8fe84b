#pragma once

#include "FakeClock.h"
#include "LanDeviceFixture.h"
#include "LanPeer.h"
#include "PlatformFakes.h"
#include "TableOrderFixtures.h"
#include "TestEnv.h"
#include "app/AppWiring.h"
#include "catalog/CatalogSql.h"
#include "core/Json.h"
#include "lan/WaiterService.h"
#include "orders/DBOfflineOrderDetail.h"

#include <QTest>
#include <memory>

// The order server of outlet 15 with a captain's handheld on loopback, and the requests such a
// handheld sends. The dine-in screen's reload is counted instead of run.
namespace HandheldFixture {

// A JSON request: its top-level fields, and the document it carries as text in "msg".
inline QString request(const char *key, Json top = Json::object(), const std::optional<Json> &msg = std::nullopt)
{
    return LanPeer::request(key, std::move(top), msg);
}

inline Json startMsg(const QString &tableId)
{
    return Json {{"rest_id", "15"}, {"rest_uniq_id", "u15"}, {"table_id", JsonText::toStd(tableId)},
        {"token_number", "7"}, {"order_no", "H-1"}, {"userid", "3"}, {"noppl", "2"}, {"usernm", "Asha"}};
}

inline QString startRequest(const QString &tableId, const OptText &sitting = std::nullopt)
{
    Json msg = startMsg(tableId);
    if (sitting)
        msg["sitting"] = JsonText::toStd(*sitting);
    return request("startNewOrder", {{"user_ip", "127.0.0.1"}}, msg);
}

// One unit of a dish as a handheld sends it, taxes in the price; without oiTime, no "oi_time".
inline Json line(const char *dishId, const char *name, const char *price, const OptText &oiTime)
{
    Json l {{"dish_id", dishId}, {"dish_name", name}, {"price", price}, {"priceperdish", price}, {"price_wt", price},
        {"tot_tax", "0"}, {"soldby", "each"}, {"qty", "1"}, {"pre_nm", ""}, {"pre_id", "0"}, {"tax_amt", "0"},
        {"pref_flag", "false"}, {"cuisine_id", "4"}, {"comment", "no sugar"}};
    if (oiTime)
        l["oi_time"] = JsonText::toStd(*oiTime);
    return l;
}

inline QString updateRequest(const QString &orderId, const Json &lines, bool withTableId = false)
{
    Json top {{"oid", JsonText::toStd(orderId)}, {"msg", lines.dump()}, {"user_ip", "127.0.0.1"}};
    if (withTableId)
        top["table_id"] = "12";
    return request("updateOrder", top);
}

inline QString finishRequest(const QString &orderId, const QString &tabelId, const char *isMerge = nullptr)
{
    Json msg {{"order_id", JsonText::toStd(orderId)}, {"tabel_id", JsonText::toStd(tabelId)}, {"cash", "300"},
        {"grand_total", "270"}, {"pay_mode", "1"}, {"return_cash", "30"}, {"total_amt", "270"}};
    if (isMerge)
        msg["is_merge"] = isMerge;
    return request("finishOrder", {{"user_ip", "127.0.0.1"}}, msg);
}

// The order's request of that key: another Tea added, its first line cancelled, the order
// cancelled or finished at table 14.
inline QString handheldRequest(const QString &key, const QString &order)
{
    if (key == u"updateOrder")
        return updateRequest(order, Json::array({line("1", "Tea", "20", QStringLiteral("1003"))}));
    if (key == u"cancelItem") {
        const QList<QVariantMap> lines = CatalogSql::select(
            QStringLiteral("SELECT id FROM %1 WHERE order_id = ? ORDER BY id").arg(DBOfflineOrderDetail::TABLE),
            {order});
        return request("cancelItem",
            {{"orderdetail_id", JsonText::toStd(lines.value(0).value("id").toString())},
                {"order_id", JsonText::toStd(order)}, {"user_ip", "127.0.0.1"}});
    }
    if (key == u"cancelOrder")
        return request("cancelOrder", {{"order_id", JsonText::toStd(order)}, {"table_id", "14"}});
    return finishRequest(order, QStringLiteral("14"), "yes");
}

// The reply a handheld decodes, as text again: its "msg" decoded too when it holds an object.
inline Json decoded(const QString &reply)
{
    Json j = JsonText::parse(reply).value_or(Json());
    if (j.is_object() && j.contains("msg") && j["msg"].is_string()) {
        const std::optional<Json> inner = JsonText::parse(JsonText::text(j["msg"]));
        if (inner && inner->is_object())
            j["msg"] = *inner;
    }
    return j;
}

// Half a kilo of Tea (20.00 a kilogram) with lemon (5.00) and VAT in its price, as a handheld sends
// a weighed line.
inline Json weighedTea(const QString &oiTime)
{
    Json l = line("1", "Tea", "20", oiTime);
    l["price"] = "15";
    l["price_wt"] = "15";
    l["soldby"] = "weight";
    for (const auto &[key, value] : {std::pair {"weight", "0.500"}, {"uu_id", "3"}, {"uu_nm", "Kilogram"},
             {"pu_id", "3"}, {"pu_nm", "Kilogram"}, {"u_id", "3"}, {"u_nm", "Kilogram"}, {"sortnm", "kg"}})
        l[key] = value;
    l["tax"]
        = Json {{"taxdata",
                    Json::array(
                        {{{"id", "1"}, {"txt", "VAT"}, {"val", "5"}, {"tax_amount", "1"}, {"tax_value", "0.95"}}})}}
              .dump();
    l["var_array"] = Json::array({{{"amount", "5"}, {"amount_wt", "5"}, {"id", "9"}, {"name", "Lemon"}}});
    return l;
}

// getOrderDetail of the order at table 14 holding weighedTea (Tea sold by the kilogram, Lemon one of
// its options), with its Coffee cancelled; "msg" and its "items" decoded. Handhelds read a line's
// unit id under "unitname", its name under "unitid".
inline constexpr const char *kOrderDetailReply = R"({
  "key": "getOrderDetailResult", "success": "1",
  "msg": {
    "items": [{"cuisine_id": "4", "dish_id": "1", "dish_name": "Tea", "description": null, "price": "15.0",
      "priceperdish": "20", "price_without_tax": "15.0", "priceper_without_tax": null, "comment": "no sugar",
      "pre_id": "0", "pre_nm": "", "pre_array": "[{\"amount\":\"5.0\",\"amount_wt\":\"5.0\",\"id\":\"9\",\"name\":\"Lemon\",\"quantity\":\"1\"}]",
      "orderdetail_id": "1", "status": "0", "discount": null, "qty": "1", "sold_by": "weight", "sort_nm": "kg",
      "weight": "0.500", "purchased_unit_id": "3", "purchased_unit_name": "Kilogram", "used_unit_id": "3",
      "used_unit_name": "Kilogram", "unitname": "3", "unitid": "Kilogram", "tax_amt": "0", "tot_tax": "0",
      "offer": null, "tot_disc": "0",
      "tax": "[{\"id\":\"1\",\"txt\":\"VAT\",\"val\":\"5\",\"tax_amount\":\"1\",\"tax_value\":\"0.95\"}]",
      "var_array": "[{\"amount\":\"5.0\",\"amount_wt\":\"5.0\",\"id\":\"9\",\"name\":\"Lemon\",\"quantity\":\"1\"}]",
      "pref_flag": "true",
      "pre": [{"pre_id": "9", "pre_nm": "Lemon", "pre_price": "5", "pre_type": "2", "type": "Multi"}],
      "combo_list": [], "combo_flag": "false"}],
    "discount": "{\"discount_per\":\"10\"}", "offer_id": "4", "service_charge": "5", "cust_nm": "Mira",
    "is_merge": "yes", "trans_json": "{\"trans_id\":\"T-1\"}", "token": "5", "order_no": "A-14",
    "order_time": "2026-12-15 09:30:00", "userid": "3"
  },
  "user_id": "3", "order_id": "1", "client_ip": "127.0.0.1"
})";

// A getOrderDetail reply with its "msg" and that one's "items" decoded.
inline Json decodedDetail(const QString &reply)
{
    Json j = JsonText::parse(reply).value_or(Json());
    if (!j.is_object() || !j.contains("msg"))
        return j;
    j["msg"] = JsonText::parse(JsonText::text(j["msg"])).value_or(Json());
    if (j["msg"].is_object() && j["msg"].contains("items"))
        j["msg"]["items"] = JsonText::parse(JsonText::text(j["msg"]["items"])).value_or(Json());
    return j;
}

// The server, started, with one accepted captain's handheld; the table lists its acceptance
// pushed have all arrived.
class Desk
{
public:
    Desk()
    {
        env.network->address = QStringLiteral("127.0.0.1");
        LanDeviceFixture::storeOutlet();
        WaiterService::setDineInReload([this] { ++reloads; });
    }
    ~Desk() { AppWiring::install(); }

    // The handheld, or the device of that record, joins as "Bar 1".
    bool open(const LanDeviceFixture::Record &record = {})
    {
        server.initState(true);
        if (!QTest::qWaitFor([this] { return server.running(); }, 5000) || !peer.connectTo(server.port())
            || !LanDeviceFixture::accept(peer, QStringLiteral("Bar 1"), record))
            return false;
        env.clock->advance(2 * WaiterService::LIST_GAP_MS);
        return settled();
    }

    // Waits until the handheld has heard everything sent so far: a check answered after it, and
    // when kitchen lists were read meanwhile or are being read then, a second one once they are sent.
    bool settled()
    {
        const int readsEnded = server.kitchenReadsEnded();
        const auto checked = [&] {
            const qsizetype from = peer.messages().size();
            peer.send(QStringLiteral("checkConnection"));
            // A kitchen list read before may still arrive after it.
            return QTest::qWaitFor(
                [&] {
                    const QStringList &heard = peer.messages();
                    for (qsizetype i = from; i + 1 < heard.size(); ++i)
                        if (heard.at(i) == LanDeviceFixture::CheckConnectionReply
                            && heard.at(i + 1) == QLatin1StringView("checkConnection"))
                            return true;
                    return false;
                },
                5000);
        };
        if (!checked())
            return false;
        if (!server.readingKitchenLists() && server.kitchenReadsEnded() == readsEnded)
            return true;
        return QTest::qWaitFor([&] { return !server.readingKitchenLists(); }, 5000) && checked();
    }

    // What the handheld heard from message `from` on, the checks' replies and echoes left out.
    QStringList heardSince(qsizetype from) const
    {
        QStringList heard = peer.messages().mid(from);
        heard.removeIf([](const QString &m) {
            return m == LanDeviceFixture::CheckConnectionReply || m == QLatin1StringView("checkConnection");
        });
        return heard;
    }

    // What the handheld heard after sending `message`, its echo and the checks left out, until
    // everything sent so far has arrived.
    QStringList exchange(const QString &message)
    {
        const qsizetype from = peer.messages().size();
        peer.send(message);
        if (!settled())
            return {QStringLiteral("<no check reply>")};
        QStringList heard = heardSince(from);
        if (heard.isEmpty() || heard.first() != message)
            return heard << QStringLiteral("<no echo first>");
        heard.removeFirst();
        return heard;
    }

    // The dine-in reloads of what came before are over (one within its gap waits for the gap's
    // end, and has a gap of its own), so the next change reloads at once; reloads are counted
    // from here.
    bool reloadsFromHere()
    {
        env.clock->advance(2 * WaiterService::DINE_IN_RELOAD_GAP_MS);
        reloads = 0;
        return settled();
    }

    TestEnv env;
    WaiterService server {quint16(0)};
    LanPeer peer;
    int reloads = 0;
};

} // namespace HandheldFixture
