// How the order server takes what its devices send: the join, the connection record, and the
// requests of accepted connections.
#include "lan/WaiterService.h"

#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "lan/LanConnection.h"
#include "lan/LanLog.h"
#include "lan/LanReplies.h"
#include "lan/LanRequests.h"
#include "orders/DBOfflineOrder.h"

using LanProtocol::Kind;

namespace {

// The device list's record of an accepted connection record. A staff id that is not a number
// becomes 0 and a self-ordering device without its own address is named by its connection's, so
// that every device told it joined is listed.
Waiter lanDeviceRecord(const LanProtocol::ConnectionRecord &record, const Json &object, const QString &address)
{
    Waiter w;
    if (record.staff()) {
        bool numeric = false;
        const qint64 id = record.user_id->toLongLong(&numeric);
        w.id = numeric ? id : 0;
        w.userName = record.user_name.value_or(QString());
        const QString role = record.user_role.value_or(QString());
        if (!role.isEmpty()) {
            w.userName += u'(' + role + u')';
            w.role = role;
        }
        return w;
    }
    w.id = 0;
    const QString ip = record.user_ip.value_or(QString());
    w.userName = (ip.isEmpty() ? address : ip) + QStringLiteral(" (Self Ordering)");
    w.fullName = JsonText::dump(object);
    return w;
}

// Replies written before the echo of their request: those that need no store.
bool lanAnsweredBeforeEcho(const LanProtocol::Classified &request)
{
    return request.name == QLatin1StringView("checkConnection")
        || request.name == QLatin1StringView("check_connection");
}

} // namespace

void WaiterService::receive(LanConnection *from, const QByteArray &bytes)
{
    if (!m_server || !from->open())
        return; // nothing is handled once stopped
    const QString text = QString::fromUtf8(bytes);
    LanLog::write(QStringLiteral("------server receive---"), text);
    const LanProtocol::Classified message = LanProtocol::classify(text);
    switch (message.kind) {
    case Kind::Join:
        join(from, text);
        writeInOrder(from, bytes);
        break;
    case Kind::ConnectionRecord:
        if (!from->joined())
            return;
        writeInOrder(from, bytes);
        connectDevice(from, message.object);
        break;
    case Kind::Dropped:
        // A short text is not echoed; nor is anything of a connection not accepted.
        if (text.size() < LanProtocol::MinimumLength || !from->accepted())
            return;
        writeInOrder(from, bytes);
        break;
    case Kind::PlainRequest:
    case Kind::JsonRequest:
        if (!from->accepted())
            return;
        if (lanAnsweredBeforeEcho(message)) {
            receiveRequest(message, from);
            writeInOrder(from, bytes);
        } else {
            writeInOrder(from, bytes);
            receiveRequest(message, from);
        }
        break;
    }
}

void WaiterService::join(LanConnection *from, const QString &text)
{
    if (!from->joined()) {
        from->setJoined();
        m_joined << from;
    }
    // The joiner hears its own notice before it is accepted: it sends its record on it.
    QList<LanConnection *> to;
    for (LanConnection *c : std::as_const(m_joined))
        if (c->open() && (c->accepted() || c == from))
            to << c;
    publish(LanProtocol::joinedNotice(text), to);
}

void WaiterService::connectDevice(LanConnection *from, const Json &object)
{
    QString error;
    const std::optional<LanProtocol::ConnectionRecord> record = LanProtocol::ConnectionRecord::read(object, &error);
    if (!record) {
        AppConst::printLogString(QStringLiteral("----connectDevice error----- ") + error);
        return;
    }
    // A refusal goes to the asker alone: another outlet's device must not turn this one's away.
    if (record->rest_id != KeyConst::retriveString(SettingKey::RestId)
        || record->rest_uniq_id != KeyConst::retriveString(SettingKey::RestUniqId)) {
        from->refuse();
        send(from, LanProtocol::connectionRefused(*record));
        return;
    }
    Waiter device = lanDeviceRecord(*record, object, from->address());
    const auto known = std::find_if(
        m_devices.begin(), m_devices.end(), [&record](const Device &d) { return d.id == record->device_id; });
    if (known != m_devices.end())
        known->record = std::move(device);
    else
        m_devices << Device {record->device_id, std::move(device)};
    from->accept(record->device_id);
    // The device list is shown (the dine-in screen's connected devices).
    emit changed();

    std::optional<LanProtocol::LastOrder> lastOrder;
    if (record->staff()) {
        if (const std::optional<QVariantMap> last = DBOfflineOrder::getLastOrder(*record->user_id))
            lastOrder = LanProtocol::LastOrder {last->value(QStringLiteral("last_order_time")).toString(),
                last->value(QStringLiteral("last_order_no")).toString()};
    }
    send(from, LanProtocol::connectionAccepted(*record, lastOrder));
    if (record->staff())
        refreshData();
}

void WaiterService::receiveRequest(const LanProtocol::Classified &request, LanConnection *asker)
{
    // Requests without a handler here are ignored, as unknown ones are.
    if (kitchenRequest(request))
        return;
    if (request.kind == Kind::PlainRequest) {
        if (request.name == QLatin1StringView("checkConnection"))
            replyMsg(LanProtocol::checkConnectionReply());
        else
            answerTableList(request.name, request.tableId);
        return;
    }
    if (tableRequest(request, asker))
        return;
    if (request.name == QLatin1StringView("check_connection")) {
        if (const auto check = LanProtocol::CheckConnection::read(request.object))
            replyMsg(LanProtocol::checkConnectionResult(*check));
    } else if (request.name == QLatin1StringView("Disconnect")) {
        disconnectDevice(request.object, asker);
    }
}

// A device leaves: only its own record goes, and with "ip" its own connection closes.
void WaiterService::disconnectDevice(const Json &request, LanConnection *asker)
{
    const std::optional<LanProtocol::Disconnect> leave = LanProtocol::Disconnect::read(request);
    if (!leave)
        return;
    if (leave->device_id == asker->deviceId())
        m_devices.removeIf([&leave](const Device &d) { return d.id == leave->device_id; });
    if (leave->ip)
        asker->close();
    emit changed();
}
