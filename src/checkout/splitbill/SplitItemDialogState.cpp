/*
 * Charges the parts of a split order one by one and stores each as a finished order. getData comes
 * first, as it loads the payment types, the all-lines flag and the snapshot of billed lines. A
 * charge then runs from charge to checkPayment, through allowOnlinePayment for an electronic type,
 * to paymentDinein, which calls store inside a transaction. m_charging keeps charges apart, and
 * m_expected shrinks with each paid part so the next check still matches. The coroutines hold a
 * QPointer to this object, because it can be destroyed while they wait.
 */
#include "checkout/splitbill/SplitItemDialogState.h"

#include "catalog/DBPaymentType.h"
#include "checkout/SettlementPorts.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "kitchen/KitchenHelper.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBTable.h"
#include "orders/GenerateToken.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QDebug>

namespace {

// The open lines of the order, whatever the kitchen made of them.
int splitOpenLines(const QString &orderId)
{
    // The counts come split over several rows, so they are added up: rows of 2 and 3 give 5 open
    // lines.
    int n = 0;
    for (const QVariantMap &row : DBOfflineOrderDetail::statusCount(orderId))
        n += row.value(QStringLiteral("cnt")).toInt();
    return n;
}

} // namespace

SplitItemDialogState::SplitItemDialogState(OfflineOrder splitOrder, QList<SplitPart> parts, QObject *parent)
    : QObject(parent)
    , m_split(std::move(splitOrder))
    , m_parts(std::move(parts))
{
    // One name per part, at the same index. setType writes by that index, and paymentDinein
    // removes from both lists together.
    for (qsizetype i = 0; i < m_parts.size(); ++i)
        m_typeNames << QString();
}

// Must run before the first charge: with m_expected still empty, linesStillHold would refuse an
// order that has billed lines. The types are loaded before defaultType needs them.
void SplitItemDialogState::getData()
{
    m_types = DBPaymentType::getPaymenttype();
    // Parts of 2 and 3 lines against 5 open lines set m_allLines, so the last part finishes the
    // split order itself. Against 6 open lines one is in no part; the flag stays false and each
    // part becomes a new order.
    int inParts = 0;
    for (const SplitPart &p : std::as_const(m_parts))
        inParts += int(p.items.size());
    // Parts paid before the dialog was last closed are off the split order already.
    m_allLines = inParts == splitOpenLines(m_split.id.value_or(QString()));
    m_expected = DBOfflineOrderDetail::billedLines(m_split.id.value_or(QString()));
    for (int i = 0; i < m_parts.size(); ++i)
        defaultType(i);
    emit changed();
}

// The index must be in range, as it is not checked here. A part without pay_mode matches nothing,
// not even a type that has no id.
std::optional<PaymentMode> SplitItemDialogState::chosenType(int index) const
{
    const OptText &id = m_parts.at(index).order.pay_mode;
    for (const PaymentMode &m : m_types)
        if (id && m.id == id)
            return m;
    return std::nullopt;
}

void SplitItemDialogState::defaultType(int index)
{
    // With no payment types the part stays without one, and charge then turns it down with a
    // message.
    if (index < 0 || index >= m_parts.size() || m_types.isEmpty() || m_parts.at(index).order.pay_mode)
        return;
    setType(index, m_types.first());
}

void SplitItemDialogState::setType(int index, const PaymentMode &type)
{
    if (index < 0 || index >= m_parts.size())
        return;
    // The id is what charge and checkPayment go by, the names are for display; all three change
    // together so the row never shows another type than the one charged.
    m_parts[index].order.pay_mode = type.id;
    m_parts[index].order.paymentTypeName = type.type;
    m_typeNames[index] = type.type.value_or(QString());
    emit changed();
}

// Emits no changed on purpose of the fields: a redraw would destroy the one being typed in.
void SplitItemDialogState::setCustomer(int index, const QString &name, const QString &phone)
{
    if (index < 0 || index >= m_parts.size())
        return;
    m_parts[index].order.cust_name = name;
    m_parts[index].order.cust_phone = phone;
}

void SplitItemDialogState::release()
{
    // The redraw after this turns the charge buttons and the way back on again.
    m_charging = false;
    emit changed();
}

QCoro::Task<void> SplitItemDialogState::charge(int index)
{
    if (m_charging || index < 0 || index >= m_parts.size())
        co_return;
    if (!m_parts.at(index).order.pay_mode) {
        ApiResponse::showMsg(tr_("empty_payment_mode"));
        co_return;
    }
    // Set before the first wait, so a second press arriving during it is turned away above.
    m_charging = true;
    emit changed();
    QPointer<SplitItemDialogState> guard(this);
    GenerateToken numbers;
    const QMap<QString, QString> next = co_await numbers.generateToken();
    if (!guard)
        co_return;
    // The numbers and times go on a copy, so a charge that fails leaves the part as it was and a
    // new try gets fresh ones.
    OfflineOrder order = m_parts.at(index).order;
    // One reading of the clock serves both fields, so they name the same moment.
    const QDateTime now = Platform::clock().now();
    order.order_no = next.value(QStringLiteral("orderno"));
    order.token_number = next.value(QStringLiteral("token"));
    order.starttime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    order.otimestamp = QString::number(now.toMSecsSinceEpoch());
    order.userid = KeyConst::retriveString(SettingKey::WaiterId);
    order.username = KeyConst::retriveString(SettingKey::UserName);
    order.restaurantid = KeyConst::retriveString(SettingKey::RestId);
    order.runiqueid = KeyConst::retriveString(SettingKey::RestUniqId);
    order.table_id = m_split.table_id;
    // Waits for the whole payment, so the release below follows a refused, failed or stored part
    // alike.
    co_await checkPayment(std::move(order), index);
    if (guard)
        release();
}

// Compares the whole list, order included. It is asked twice per payment: before money is taken,
// and again inside the transaction that stores the part.
bool SplitItemDialogState::linesStillHold() const
{
    return DBOfflineOrderDetail::billedLines(m_split.id.value_or(QString())) == m_expected;
}

void SplitItemDialogState::refuseChangedLines()
{
    AppConst::printLogString(
        QStringLiteral("split order %1: its lines changed since the parts were drawn; part not paid")
            .arg(m_split.id.value_or(QString())));
    ApiResponse::showMsg(tr_("table_order_reloaded"));
    // A charge is still running here, so backToOrder has to be told to go ahead regardless.
    backToOrder(true);
}

QCoro::Task<void> SplitItemDialogState::checkPayment(OfflineOrder order, int index)
{
    // Before any payment is taken: the parts must still be the split order's lines.
    if (!linesStillHold()) {
        refuseChangedLines();
        co_return;
    }
    const QString payMode = order.pay_mode.value_or(QString());
    // Each setting holds the id of the payment type that goes through that provider. If the stored
    // id is "7" and the part's pay_mode is "7", the part is paid electronically; if no entry
    // matches, it is stored directly.
    const struct {
        QLatin1StringView key;
        const char *provider;
        const char *type;
    } electronic[] = {{SettingKey::BharatPePayModeQrCode, "bharatpe", "qr_code"},
        {SettingKey::BharatPePayModeCm, "bharatpe", "card_machine"}, {SettingKey::NmiPayMode, "nmi", "nmi"}};
    QString provider;
    QString type;
    for (const auto &e : electronic) {
        const QString id = KeyConst::retriveString(e.key);
        // A setting never stored matches no type.
        if (!id.isEmpty() && id == payMode) {
            provider = QString::fromLatin1(e.provider);
            type = QString::fromLatin1(e.type);
            break;
        }
    }
    if (provider.isEmpty())
        co_await paymentDinein(std::move(order), index);
    else
        co_await allowOnlinePayment(provider, type, std::move(order), index);
}

QCoro::Task<void> SplitItemDialogState::allowOnlinePayment(
    QString provider, QString type, OfflineOrder order, int index)
{
    QPointer<SplitItemDialogState> guard(this);
    const bool last = isLastOfAll(index);
    PaymentIntegrateHelper helper;
    helper.type = type;
    helper.provider = provider;
    // The payment must carry the numbers the stored row will have. store gives the last part the
    // split order's own, so with split order "12" and a fresh "15" the payment goes out under
    // "12".
    helper.orderNo = (last ? m_split.order_no : order.order_no).value_or(QString());
    helper.token = (last ? m_split.token_number : order.token_number).value_or(QString());
    helper.amount = PrintFormat::setFormat(order.grand_total.value_or(QString()));
    helper.context = context;
    helper.dialogs = payment;
    const std::optional<QString> record = co_await helper.initIntegrate();
    // No record, or an empty one, means nothing is stored; the part stays in the list.
    if (!guard || !record || record->isEmpty())
        co_return;
    co_await paymentDinein(std::move(order), index, *record);
}

// Works inside the transaction opened by paymentDinein and returns nothing at the first failed
// write, which makes the caller roll back. It changes the caller's order: for the last part the
// fresh numbers and times give way to those of the split order.
std::optional<QString> SplitItemDialogState::store(OfflineOrder &order, const SplitPart &part, bool lastOfAll) const
{
    QString id;
    if (lastOfAll) {
        // The split order itself is the last part: no line moves.
        order.token_number = m_split.token_number;
        order.order_no = m_split.order_no;
        order.starttime = m_split.starttime;
        order.otimestamp = m_split.otimestamp;
        id = m_split.id.value_or(QString());
    } else {
        if (m_split.table_id == u"0")
            order.sitting = m_split.sitting;
        else
            order.no_of_people = QString();
        const qint64 newId = DBOfflineOrder::startOrder(order);
        if (newId <= 0 || !GenerateToken::useUp(order.order_no.value_or(QString())))
            return std::nullopt;
        id = QString::number(newId);
        QStringList moved;
        for (const DishOrderPojo &line : part.items) {
            moved << line.orderdetailid.value_or(QString());
            if (!DBOfflineOrderDetail::changeOrderId(moved.last(), id))
                return std::nullopt;
        }
        // The part is paid: its lines leave the kitchen's card of the split order with it.
        Json removal = JsonText::object(2);
        removal["action"] = "removeItem";
        removal["detail_ids"] = JsonText::toStd(moved.join(u','));
        if (!KitchenHelper::write(JsonText::dump(removal), KitchenDisplayMessage::TABLE_SOURCE))
            return std::nullopt;
    }
    // Here and for the discount below, a result other than 1 counts as a failure and undoes the
    // whole part.
    if (DBOfflineOrder::finishorder(order, id) != 1)
        return std::nullopt;
    if (DBOfflineOrder::updateDiscount(
            id, part.discountJson, part.offerId, part.offerName, part.billDiscount, part.serviceCharge)
        != 1)
        return std::nullopt;
    // The table and those merged into it are free once the whole order is paid.
    if (lastOfAll && m_split.table_id != u"0"
        && !DBTable::releaseTables(m_split.table_id.value_or(QString()), m_split.is_merged))
        return std::nullopt;
    return id;
}

QCoro::Task<void> SplitItemDialogState::paymentDinein(OfflineOrder order, int index, QString txnId)
{
    if (index < 0 || index >= m_parts.size())
        co_return;
    QPointer<SplitItemDialogState> guard(this);
    // Settled before the part is removed. With two parts left, paying the first leaves one behind,
    // and asking again for index 0 would wrongly say it was the last.
    const bool last = isLastOfAll(index);
    // A copy, since the part is still needed for its lines and positions after it has left
    // m_parts.
    const SplitPart part = m_parts.at(index);
    order.cust_name = order.cust_name.value_or(QString());
    order.cust_phone = order.cust_phone.value_or(QString());
    for (OptText *empty :
        {&order.cash, &order.cust_address, &order.cust_email, &order.extra1, &order.order_comment, &order.return_cash,
            &order.is_split, &order.splitdata, &order.rounding_json, &order.redeem_points, &order.tip})
        *empty = QString();
    order.trans_id = txnId;

    std::optional<QString> id;
    {
        DbTransaction tx;
        // What is paid is what the split order holds as the part is stored: a line a handheld added
        // or took away since the parts were drawn stops it here.
        if (!linesStillHold()) {
            tx.rollback();
            // txnId is filled only when an electronic payment returned a record, so the log keeps
            // it for a part that was not stored.
            if (!txnId.isEmpty())
                qWarning().noquote() << "part" << part.no << "of order" << m_split.id.value_or(QString())
                                     << "not paid; its payment record was" << txnId;
            refuseChangedLines();
            co_return;
        }
        id = store(order, part, last);
        // A failed commit is treated like a failed write: the id is cleared, and both end in the
        // message below with the part still in the list.
        if (!id || !tx.commit()) {
            tx.rollback();
            id.reset();
        }
    }
    if (!id) {
        qWarning().noquote() << "part" << part.no << "of order" << m_split.id.value_or(QString()) << "was not stored";
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
        co_return;
    }
    // The part's lines left the split order with it.
    for (const DishOrderPojo &line : part.items) {
        const QString lineId = line.orderdetailid.value_or(QString());
        m_expected.removeIf([&lineId](const QString &key) { return key.section(u':', 0, 0) == lineId; });
    }
    // The part goes before the signals and the printing, so the redraw no longer offers it.
    m_parts.removeAt(index);
    m_typeNames.removeAt(index);
    if (!m_parts.isEmpty())
        KeyConst::saveString(SettingKey::OrderToken, order.order_no.value_or(QString()));
    emit partPaid(part.positions);
    emit changed();

    const std::optional<SendOrderPojo> record = DBOfflineOrder::getSendData(*id);
    if (record && ports) {
        // This local pointer keeps the ports alive if the dialog is destroyed while the bill
        // prints. Up to the guard check below only locals are used.
        const std::shared_ptr<SettlementPorts> print = ports;
        co_await print->printBill(*record, true);
        // Each part sold lowers its own lines; the last of all is the split order itself, whose
        // success page lowers what is left on it.
        if (!last)
            print->lowerStock(*record);
    } else if (!record) {
        qWarning().noquote() << "the bill of order" << *id << "cannot be read back";
    }
    if (!guard)
        co_return;
    // With parts left the dialog stays open, and charge releases it for the next one.
    if (!m_parts.isEmpty())
        co_return;
    // Lines that were in no part still belong to the split order, so they are read again and the
    // dialog closes with "resetOrder" instead of "finishOrder".
    if (!m_allLines) {
        QString error;
        if (!DBOfflineOrderDetail::getOrderDetail(m_split.id.value_or(QString()), &error))
            qWarning().noquote() << "the rest of order" << m_split.id.value_or(QString()) << "was not read:" << error;
        emit closeRequested(RESET_ORDER);
        co_return;
    }
    emit closeRequested(FINISH_ORDER);
}

void SplitItemDialogState::backToOrder(bool evenWhileCharging)
{
    if (m_charging && !evenWhileCharging)
        return;
    // A failed read is only logged; the dialog closes all the same.
    QString error;
    if (!DBOfflineOrderDetail::getOrderDetail(m_split.id.value_or(QString()), &error))
        qWarning().noquote() << "order" << m_split.id.value_or(QString()) << "was not read:" << error;
    emit closeRequested(RESET_ORDER);
}
