/*
 * Prints kitchen tickets from a sent order, an offline order or a stored record.
 * createKitchenReceipt() keeps the order in the object, route() starts a processPrint() job for
 * each ticket to print, and each job waits out its delay and has its PrintTransport call back into
 * printKitchenReceipt(). That layout reads the order, the items and the cancel flag when it runs,
 * so a second call on the same object must wait for the first to end. While it prints, it also
 * builds the JSON record for the KOT log, which fromItemMap() and headerOf() read back for a
 * reprint.
 */
#include "printing/KitchenPrintReceipt.h"

#include "catalog/DBCuisine.h"
#include "catalog/DishOrderPojo.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "orders/Order.h"
#include "orders/OrderDetailPojo.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/DBKP.h"
#include "printing/DBPrinter.h"
#include "printing/KitchenPrinterPojo.h"
#include "printing/NetworkPrinterClient.h"
#include "printing/OtherPrintReceipt.h"
#include "printing/PrinterRecord.h"

#include <QDateTime>
#include <QSet>
#include <vector>

namespace {

// An order's time is parsed in the first form and put on paper in the second; the record in the
// log keeps the first.
const QString kKotStoredTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kKotPrintedTime = QStringLiteral("dd-MM-yyyy HH:mm:ss");

QString kotText(const OptText &t)
{
    return t.value_or(QString());
}

QString kotMember(const Json &map, const char *key)
{
    return JsonText::get(map, key, QString(), true);
}

// A missing or null member stays nullopt, so a line read back still tells "no value" from an empty
// text.
OptText kotOptMember(const Json &map, const char *key)
{
    if (!map.is_object() || !map.contains(key) || map[key].is_null())
        return std::nullopt;
    return JsonText::text(map[key]);
}

} // namespace

// A weight of "0.5" with the unit "kg" gives " 0.5kg", with the blank that parts it from the name.
// A blank weight, zero or a text that is no number gives nothing, and the unit is dropped with it.
QString KotLine::weightPart(const OptText &weight, const OptText &unit)
{
    const QString w = kotText(weight).trimmed();
    if (w.isEmpty())
        return QString();
    const std::optional<double> n = PrintFormat::parseNumber(w);
    if (!n || *n == 0)
        return QString();
    return QLatin1Char(' ') + kotText(weight) + kotText(unit);
}

// A changed name takes the place of the dish name when it is filled. The variations and combo
// members are copied as lists and become text only in printKitchenReceipt().
KotLine KotLine::from(const Order &line)
{
    KotLine l;
    l.qty = line.quantity;
    l.name = JsonText::filled(line.changeName) ? line.changeName : line.dishnm;
    l.cusineid = line.cusineid;
    l.weight = line.weight;
    l.sortnm = line.unitSortName;
    l.status = line.status;
    l.variations = line.preferencesData.value_or(QList<VarPojo>());
    l.prenm = line.prenm;
    l.comment = line.dishComment;
    l.comboMembers = line.comboItems.value_or(QList<ComboItem>());
    l.combo = line.combo;
    return l;
}

// This source brings its modifiers as a list, kept in `options`; it sets neither prenm nor the
// combo text, so the layout has only the lists to go by.
KotLine KotLine::from(const OrderDetailPojo &line)
{
    KotLine l;
    l.qty = line.quantity;
    l.name = line.dishname;
    l.cusineid = line.cusineid;
    l.weight = line.weight;
    l.sortnm = line.display_name;
    l.status = line.status;
    l.variations = line.preferences_json.value_or(QList<VarPojo>());
    l.options = line.pre.value_or(QList<Pre>());
    l.comment = line.comment;
    l.comboMembers = line.combo_item.value_or(QList<ComboItem>());
    return l;
}

KotLine KotLine::from(const DishOrderPojo &line)
{
    KotLine l;
    l.qty = line.qty;
    l.name = JsonText::filled(line.changename) ? line.changename : line.dishname;
    l.cusineid = line.cusineid;
    l.weight = line.weight;
    l.sortnm = line.sort_nm;
    l.status = line.status;
    l.variations = line.varPojoList.value_or(QList<VarPojo>());
    l.prenm = line.prenm;
    l.comment = line.dish_comment;
    // A package line's dishes are cooked like a combo's.
    l.comboMembers = line.combolist.value_or(QList<ComboItem>());
    // The package is looked at only when there is no combo, so a line with both prints its combo
    // members.
    if (l.comboMembers.isEmpty())
        l.comboMembers = line.packagelist.value_or(QList<ComboItem>());
    return l;
}

// Reads the keys that printKitchenReceipt() writes for each item. Modifier and combo come back as
// finished texts in prenm and combo, and the lists stay empty, which makes the layout print those
// texts as they were stored. A key added there has to be read here too.
KotLine KotLine::fromItemMap(const Json &item)
{
    KotLine l;
    l.qty = kotOptMember(item, "qty");
    l.name = kotOptMember(item, "name");
    l.cusineid = kotOptMember(item, "cusineid");
    l.weight = kotOptMember(item, "weight");
    l.sortnm = kotOptMember(item, "sortnm");
    l.status = kotOptMember(item, "status");
    l.prenm = kotOptMember(item, "prenm");
    l.comment = kotOptMember(item, "dish_comment");
    l.combo = kotOptMember(item, "combo");
    return l;
}

KitchenPrintReceipt::KitchenPrintReceipt(QObject *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_connectTimeoutMs(NetworkPrinterClient::defaultConnectTimeoutMs)
    , m_deadlineMs(NetworkPrinterClient::defaultDeadlineMs)
{
    // The settings are read when the object is made; a change to them afterwards has no effect
    // until getInfo() runs again.
    getInfo();
}

// Closes the progress displays of calls that were still waiting when the object was deleted. Those
// calls find their QPointer null and do not hide them a second time.
KitchenPrintReceipt::~KitchenPrintReceipt()
{
    for (; m_shownProgress > 0; --m_shownProgress)
        UiHook::current().hideProgress();
}

void KitchenPrintReceipt::setTimeouts(int connectMs, int deadlineMs)
{
    m_connectTimeoutMs = connectMs;
    m_deadlineMs = deadlineMs;
}

void KitchenPrintReceipt::getInfo()
{
    m_info.allowDt = KeyConst::retriveVal(SettingKey::AllowDisplayToken);
    m_info.restaurantName = KeyConst::retriveString(SettingKey::RestaurantName);
    m_info.username = KeyConst::retriveString(SettingKey::UserName);
    m_info.topSpace = KeyConst::retriveVal(SettingKey::PrintTopSpace);
    m_info.bottomSpace = KeyConst::retriveVal(SettingKey::PrintBottomSpace);
    m_info.categoryName = KeyConst::retriveVal(SettingKey::PrintCategoryOnKot);
}

QCoro::Task<void> KitchenPrintReceipt::createKitchenReceipt(KotOrder order, QString catIds)
{
    return createKitchenReceipt(std::move(order), std::move(catIds), KotRequest {});
}

QCoro::Task<void> KitchenPrintReceipt::createKitchenReceipt(KotOrder order, QString catIds, KotRequest request)
{
    m_order = std::move(order);
    // An empty list counts as no list, so the lines of the order itself are printed then.
    m_items = request.items && !request.items->isEmpty() ? std::move(request.items) : std::nullopt;
    m_cancelItem = request.cancelItem;
    const bool progress = request.showProgress;
    if (progress) {
        UiHook::current().showProgress();
        ++m_shownProgress;
    }
    // The object may be deleted while the jobs run, so its members are touched after the wait only
    // if this pointer is still set.
    QPointer<KitchenPrintReceipt> self(this);
    co_await route(std::move(catIds), request.isItemWise);
    if (progress && self && m_shownProgress > 0) {
        --m_shownProgress;
        UiHook::current().hideProgress();
    }
}

// Gives the lines that headerOf() will give for the same order, in the same order, because route()
// passes each index on as the position to print. An OfflineOrder has no lines of its own in either
// place; they can come only from m_items.
QList<KotLine> KitchenPrintReceipt::itemWiseLines() const
{
    if (m_items)
        return *m_items;
    if (!m_order)
        return {};
    if (const auto *o = std::get_if<SendOrderPojo>(&*m_order))
        return KotLine::listOf(o->order.value_or(QList<Order>()));
    if (const auto *map = std::get_if<Json>(&*m_order)) {
        QList<KotLine> out;
        if (map->is_object() && map->contains("item") && (*map)["item"].is_array())
            for (const Json &item : (*map)["item"])
                out << KotLine::fromItemMap(item);
        return out;
    }
    return {};
}

// The kitchen printer goes before the category printers: with both switched on only the first is
// used. With both off there is just a message, and no ticket is laid out or logged.
QCoro::Task<void> KitchenPrintReceipt::route(QString catIds, bool itemWise)
{
    const bool kitchenOn = PrinterRole::kitchen.enabled();
    const bool categoryOn = KeyConst::retriveVal(SettingKey::CategoryKitchenPrintersOn);
    QPointer<KitchenPrintReceipt> self(this);
    // Every job of the call is scheduled now and counts its delay from now.
    std::vector<QCoro::Task<bool>> jobs;
    QStringList jobNames;
    if (kitchenOn) {
        const bool imageMode = PrinterRole::kitchen.imageMode();
        const bool itemWiseOn = KeyConst::retriveVal(SettingKey::PrintItemWiseKot);
        const QString record = PrinterRole::kitchen.storedRecord();
        // One ticket for each item needs both the setting and the caller's wish; otherwise a
        // single ticket takes all the lines.
        if (!itemWiseOn || !itemWise) {
            jobs.push_back(processPrint(0, record, imageMode));
            jobNames << tr_("kitchen_printer");
        } else {
            const qsizetype count = itemWiseLines().size();
            for (qsizetype k = 0; k < count; ++k) {
                // The delays grow by one gap for each ticket: the first waits one gap, the third
                // waits three. No category ids are passed, so that `k` counts in the unfiltered
                // lines.
                jobs.push_back(processPrint(int(k + 1) * itemWiseGapMs, record, imageMode, QString(), int(k)));
                jobNames << tr_("kitchen_printer");
            }
        }
    } else if (categoryOn) {
        // Repeated ids are dropped and the first occurrence keeps its place: "3,7,3" asks for the
        // printers of 3 and then of 7.
        QStringList ids;
        for (const QString &id : catIds.split(QLatin1Char(',')))
            if (!ids.contains(id))
                ids << id;
        if (DBPrinter::isAllCat())
            ids << KitchenPrinterPojo::allCategories;
        QList<KitchenPrinterPojo> printers;
        // A printer can serve several categories but gets one job. If 3 and 7 lead to the same
        // printer, the second is skipped, and the job prints both kinds of lines because it
        // filters by the printer's own category ids.
        QSet<QString> kept;
        for (const QString &id : std::as_const(ids)) {
            const std::optional<KitchenPrinterPojo> p = DBPrinter::getCatPrinters(id);
            if (!p || kept.contains(kotText(p->id)))
                continue;
            kept.insert(kotText(p->id));
            printers << *p;
        }
        for (qsizetype k = 0; k < printers.size(); ++k) {
            const KitchenPrinterPojo &p = printers.at(k);
            AppConst::printLogString(kotText(p.printerDetail) + QLatin1Char(' ') + kotText(p.categoryIds));
            jobs.push_back(processPrint(
                int(k + 1) * categoryGapMs, kotText(p.printerDetail), p.imageMode, kotText(p.categoryIds)));
            const QString title = kotText(p.printerTitle);
            // The name is used only in the message about tickets that were not printed.
            jobNames << (title.isEmpty() ? tr_("kitchen_printer") : title);
        }
    } else {
        ApiResponse::showMsg(tr_("disable_kitchen_printer"));
        co_return;
    }
    QStringList missed;
    // A QCoro::Task runs from the moment it is called, so the jobs are already under way side by
    // side; the loop only gathers their results. A name goes into the message once, even if
    // several tickets for that printer failed.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const bool reached = co_await std::move(jobs[i]);
        if (!reached && !missed.contains(jobNames.at(qsizetype(i))))
            missed << jobNames.at(qsizetype(i));
    }
    // Everything used in the loop above is local to the coroutine, so it may finish without the
    // object; the message is then left out.
    if (self && !missed.isEmpty())
        ApiResponse::showMsg(tr_("kot_not_printed") + QLatin1Char(' ') + missed.join(QStringLiteral(", ")));
}

// True when the ticket was printed or the role has no printer, false when printing failed or the
// object was deleted during the delay. route() reports the false ones.
QCoro::Task<bool> KitchenPrintReceipt::processPrint(
    int delayMs, QString record, bool imageMode, QString catIds, std::optional<int> itemPos)
{
    QPointer<KitchenPrintReceipt> self(this);
    if (delayMs > 0)
        co_await Platform::clock().delay(delayMs);
    if (!self)
        co_return false;
    // No printer set up for the role: nothing to print and nothing missed, but the ticket is
    // laid out for the KOT log all the same.
    const bool noPrinter = record.isEmpty();
    auto transport = std::make_shared<PrintTransport>(PrintTransport::Job::Kot, m_context.data());
    transport->setLayoutWithoutPrinter(true);
    transport->setImageMode(imageMode);
    transport->setConnectTimeoutMs(m_connectTimeoutMs);
    transport->setJobDeadlineMs(m_deadlineMs);
    // The transport is also held by this coroutine, so it outlives the object if that goes first;
    // the entry is removed only while the list still exists.
    m_running << transport;
    // The screen may close while the printer connects: the layout then runs for nobody.
    PrintTransport::Layout layout
        = [self, catIds, itemPos](PrintTransport &t) { return layOutIfAlive(self, t, catIds, itemPos); };
    const bool printed = co_await transport->print(record, layout);
    if (self)
        m_running.removeOne(transport);
    co_return printed || noPrinter;
}

// Works without a current object: the job comes in as a QPointer and is tested before any member
// is used. The ids and the position are taken by value, so they last as long as this coroutine.
QCoro::Task<void> KitchenPrintReceipt::layOutIfAlive(
    QPointer<KitchenPrintReceipt> job, PrintTransport &t, QString catIds, std::optional<int> itemPos)
{
    if (job)
        co_await job->printKitchenReceipt(t, std::move(catIds), itemPos);
}

// Brings the different order types into one Header, so that the layout needs no knowledge of where
// a value came from. Fields that a type does not have stay empty, and the layout skips the
// optional lines for them.
KitchenPrintReceipt::Header KitchenPrintReceipt::headerOf(const KotOrder &order) const
{
    Header h;
    h.restName = m_info.restaurantName;
    h.orderBy = m_info.username;
    if (const auto *o = std::get_if<SendOrderPojo>(&order)) {
        // The display token is shown only when the setting allows it and the order has one; in any
        // other case the ordinary token is used.
        h.token = m_info.allowDt && JsonText::filled(o->displayToken) ? *o->displayToken : kotText(o->token);
        h.orderNo = kotText(o->orderNo);
        h.time = kotText(o->orderTime);
        h.orderType = kotText(o->orderType);
        h.channelOrderId = kotText(o->channelOrderId);
        h.payModeText = kotText(o->payModeTxt);
        h.payMode = kotText(o->payMode);
        h.table = kotText(o->tableName);
        h.sitting = kotText(o->sitting);
        h.custName = kotText(o->custName);
        h.custPhone = kotText(o->custPhone);
        h.comment = kotText(o->orderComment);
        h.lines = KotLine::listOf(o->order.value_or(QList<Order>()));
    } else if (const auto *t = std::get_if<OfflineOrder>(&order)) {
        h.token = kotText(t->token_number);
        h.orderNo = kotText(t->order_no);
        h.time = kotText(t->starttime);
        h.orderType = tr_("dinein");
        h.table = kotText(t->tblnm);
        h.sitting = kotText(t->sitting);
        h.custName = kotText(t->cust_name);
        h.custPhone = kotText(t->cust_phone);
    } else if (const auto *map = std::get_if<Json>(&order)) {
        // Marks the ticket as a copy: the layout then neither logs it nor prints the customer and
        // order comment. Restaurant name and user come from the record instead of the current
        // settings, so the copy shows those of the first print.
        h.reprint = true;
        h.token = kotMember(*map, "token");
        h.orderNo = kotMember(*map, "order_no");
        h.time = kotMember(*map, "time");
        h.orderType = kotMember(*map, "ordertype");
        h.channelOrderId = kotMember(*map, "channelorderid");
        h.payModeText = kotMember(*map, "paymentmode");
        h.payMode = kotMember(*map, "paymode");
        h.table = kotMember(*map, "table");
        h.sitting = kotMember(*map, "sitting");
        h.restName = kotMember(*map, "restname");
        h.orderBy = kotMember(*map, "orderby");
        if (map->is_object() && map->contains("item") && (*map)["item"].is_array())
            for (const Json &item : (*map)["item"])
                h.lines << KotLine::fromItemMap(item);
    }
    // Lines given with the request replace those of the order, whichever type it is; this is what
    // lets a caller print only some of them.
    if (m_items)
        h.lines = *m_items;
    return h;
}

// Runs once for each job, writing the ticket to the transport's sink and collecting its values in
// `record` on the way. An order of lines on paper is therefore set by the order of the calls here,
// while the record is read back by key.
QCoro::Task<void> KitchenPrintReceipt::printKitchenReceipt(
    PrintTransport &t, QString catIds, std::optional<int> itemPos)
{
    if (!m_order)
        co_return;
    Json record = Json::object();
    const Header h = headerOf(*m_order);
    const bool image = t.sink() == PrintTransport::Sink::ImageRows;

    if (t.sink() == PrintTransport::Sink::Buffer)
        t.text(QString(), {false, Align::Center, 1, 1});
    if (m_info.topSpace) {
        // In image mode blank rows make the space, since the ticket is a picture there; the other
        // sinks feed paper.
        if (image) {
            t.addImageRow(t.format().rowSpace());
            t.addImageRow(t.format().rowSpace());
        } else {
            t.feed(2);
        }
    }
    // A time not in the stored form prints empty and is stored empty.
    const QDateTime when = QDateTime::fromString(h.time, kKotStoredTime);
    const QString printedTime = when.isValid() ? when.toString(kKotPrintedTime) : QString();
    // The record needs the stored form: a reprint parses it again with kKotStoredTime, and the
    // printed form would fail there and leave the time empty.
    const QString storedTime = when.isValid() ? when.toString(kKotStoredTime) : QString();

    QList<KotLine> lines = h.lines;
    // No ids means no filter. Otherwise a line stays only if its category id is in the list,
    // compared as text, and the heading names the category of the first line that stayed.
    if (!catIds.isEmpty()) {
        const QStringList filter = catIds.split(QLatin1Char(','));
        QList<KotLine> kept;
        for (const KotLine &l : std::as_const(lines))
            if (filter.contains(kotText(l.cusineid)))
                kept << l;
        lines = kept;
        if (m_info.categoryName && !lines.isEmpty())
            printOneRow(t, DBCuisine::getCategorynm(kotText(lines.first().cusineid)));
    }

    printOneRow(t, tr_("txt_token").toUpper() + QStringLiteral(" # ") + h.token, true);
    record["token"] = JsonText::toStd(h.token);
    printOneRow(t, h.restName);
    record["restname"] = JsonText::toStd(h.restName);
    printDivider(t);
    printOneRow(t, tr_("invoice_no") + QStringLiteral(" # ") + h.orderNo);
    record["order_no"] = JsonText::toStd(h.orderNo);
    printDivider(t);
    printOneRow(t, tr_("txt_order_by") + QStringLiteral(" : ") + h.orderBy);
    printOneRow(t, printedTime);
    record["orderby"] = JsonText::toStd(h.orderBy);
    record["time"] = JsonText::toStd(storedTime);

    // At most one of these lines is printed, the first that applies: channel order, table,
    // sitting, payment mode, then the bare order type. An order with both table and sitting shows
    // only the table. The record gets the key of the case taken, and type and payment further down
    // in every case, so a reprint ends in the same branch.
    const bool channelType = h.orderType == QLatin1String("urban_piper") || h.orderType == QLatin1String("werafood");
    if (channelType && !h.channelOrderId.isEmpty()) {
        printRow(t, tr_("channel_order_no") + QStringLiteral(" # ") + h.channelOrderId, h.payMode);
        record["channelorderid"] = JsonText::toStd(h.channelOrderId);
    } else if (!h.table.isEmpty()) {
        printOneRow(t, tr_("table").toUpper() + QStringLiteral(" # ") + h.table);
        record["table"] = JsonText::toStd(h.table);
    } else if (!h.sitting.isEmpty()) {
        printOneRow(t, QStringLiteral(" #") + h.sitting);
        record["sitting"] = JsonText::toStd(h.sitting);
    } else if (h.payMode == QLatin1String("0") && !h.payModeText.isEmpty()) {
        printRow(t, tr_("payment_by") + QStringLiteral(": ") + h.payModeText, h.orderType);
    } else if (!h.orderType.isEmpty()) {
        printOneRow(t, h.orderType);
    }
    printDivider(t);
    record["ordertype"] = JsonText::toStd(h.orderType);
    record["paymentmode"] = JsonText::toStd(h.payModeText);
    record["paymode"] = JsonText::toStd(h.payMode);

    if (!h.reprint) {
        if (!h.custName.isEmpty())
            record["custnm"] = JsonText::toStd(h.custName);
        if (!h.custPhone.isEmpty())
            record["custph"] = JsonText::toStd(h.custPhone);
        const QString customer = h.custPhone.isEmpty() ? h.custName : h.custName + QLatin1Char(' ') + h.custPhone;
        if (!customer.isEmpty()) {
            printOneRow(t, tr_("customer") + QLatin1Char(' ') + customer);
            printDivider(t);
        }
        if (!h.comment.isEmpty()) {
            record["ordercmt"] = JsonText::toStd(h.comment);
            printOneRow(t, tr_("order_cmt") + QLatin1Char(' ') + h.comment);
            printDivider(t);
        }
    }

    Json items = Json::array();
    for (qsizetype p = 0; p < lines.size(); ++p) {
        const KotLine &l = lines.at(p);
        // Status "3" is left out of a normal ticket. A cancel ticket prints such lines too, and
        // marks each line it prints as cancelled.
        if (!m_cancelItem && l.status == QStringLiteral("3"))
            continue;
        // The position counts in `lines` before anything is skipped, so it matches the index from
        // itemWiseLines() even when earlier lines have status "3".
        if (itemPos && p != *itemPos)
            continue;
        QString modifier;
        // The first source that has something wins: variations, then options, then the ready text.
        // Variations go one below the other as "2 X Cheese", with an indent that matches the two
        // blanks put before the first; options share a line, parted by commas.
        if (!l.variations.isEmpty()) {
            QStringList parts;
            for (const VarPojo &v : l.variations)
                parts << kotText(v.quantity) + QStringLiteral(" X ") + kotText(v.name);
            modifier = parts.join(QStringLiteral("\n  "));
        } else if (!l.options.isEmpty()) {
            QStringList parts;
            for (const Pre &o : l.options)
                parts << kotText(o.prenm);
            modifier = parts.join(QStringLiteral(",  "));
        } else {
            modifier = kotText(l.prenm);
        }
        QString combo;
        if (!l.comboMembers.isEmpty()) {
            QStringList parts;
            // Each member with its own quantity: a package of four naan is four naan.
            for (const ComboItem &c : l.comboMembers) {
                const QString qty = kotText(c.qty).trimmed();
                parts << (qty.isEmpty() ? kotText(c.itemName) : qty + QStringLiteral(" X ") + kotText(c.itemName));
            }
            combo = parts.join(QStringLiteral("\n  "));
        } else {
            combo = kotText(l.combo);
        }
        // Gives for example "2 X Paneer 0.5kg"; without a usable weight the text ends after the
        // name.
        QString text
            = kotText(l.qty) + QStringLiteral(" X ") + kotText(l.name) + KotLine::weightPart(l.weight, l.sortnm);
        if (m_cancelItem)
            text += QLatin1Char(' ') + tr_("item_status_cancelled");
        printLeftRow(t, text);
        if (!modifier.isEmpty())
            printLeftRow_var(t, QStringLiteral("  ") + modifier);
        const QString comment = kotText(l.comment);
        if (!comment.isEmpty())
            printLeftRow_var(t, QStringLiteral("   ") + comment);
        if (!combo.isEmpty())
            printLeftRow_var(t, QStringLiteral("   ") + combo);

        // Modifier and combo are stored as the joined texts without their leading indent, which
        // the layout adds again on a reprint. The other values are stored as they came in.
        Json item = Json::object();
        item["qty"] = JsonText::of(l.qty);
        item["name"] = JsonText::of(l.name);
        item["cusineid"] = JsonText::of(l.cusineid);
        item["weight"] = JsonText::of(l.weight);
        // Stored empty so that a reprint does not drop the line on the status "3" test above.
        item["status"] = "";
        item["prenm"] = JsonText::toStd(modifier);
        item["dish_comment"] = JsonText::of(l.comment);
        item["combo"] = JsonText::toStd(combo);
        item["sortnm"] = JsonText::of(l.sortnm);
        items.push_back(std::move(item));
    }
    // Without printed lines the key is left out; kotItemMaps() takes that as a ticket with no
    // lines, and its print button is disabled.
    if (!items.empty())
        record["item"] = std::move(items);
    printDivider(t);

    // Each job adds an entry of its own with just the items it printed, so three item-wise tickets
    // make three entries. It is added before the picture is rendered and the paper cut, so it does
    // not depend on how those go.
    if (!h.reprint)
        DBKP::addData(h.orderNo, printedTime, JsonText::dump(record));

    if (m_info.bottomSpace) {
        if (image) {
            t.addImageRow(t.format().rowSpace());
            t.addImageRow(t.format().rowSpace());
        } else {
            t.feed(2);
        }
    }
    // A printer that did not open gets no picture, so the render dialog is not shown for it.
    if (image && t.printerOpen()) {
        const PrintTransport::ImageRenderer render = OtherPrintReceipt::rendererFor(m_context.data());
        // The object may be deleted during this wait, so the lines after it use only the transport
        // and no member.
        co_await t.printRendered(render);
    }
    t.feed(1);
    t.cut();
}

// Prints one centred line, doubled in both directions when `isBig` is set. Padding is used only at
// normal size; a big text goes out unpadded.
void KitchenPrintReceipt::printOneRow(PrintTransport &t, const QString &text, bool isBig)
{
    AppConst::printLogString(text);
    const int size = isBig ? 2 : 1;
    switch (t.sink()) {
    case PrintTransport::Sink::ImageRows:
        t.text(text, {isBig, Align::Center, size, size});
        return;
    case PrintTransport::Sink::Network: {
        const QString out = t.paddedText() && !isBig ? t.format().padLine4(text) : text;
        const PrintTransport::Style style {true, Align::Center, size, size};
        // Lines already laid out to the paper's width would run together in the middle column.
        if (out.contains(QLatin1Char('\n')))
            t.text(out, style);
        else if (!t.row({{QString(), 1, style}, {out, 10, style}, {QString(), 1, style}}))
            printCatch(t);
        return;
    }
    case PrintTransport::Sink::Buffer:
        t.text(t.paddedText() && !isBig ? t.format().padLine4(text) : text, {true, Align::Center, size, size});
        return;
    case PrintTransport::Sink::None:
        return;
    }
}

// The line of an item, more prominent than the modifiers, comment and combo that
// printLeftRow_var() puts below it. A buffer printer is reset first, so no style from the rows
// before carries over into the item.
void KitchenPrintReceipt::printLeftRow(PrintTransport &t, const QString &text)
{
    leftRow(t, text, {true, Align::Left, 1, 2, true}, {true, Align::Left, 1, 1}, true);
}

void KitchenPrintReceipt::printLeftRow_var(PrintTransport &t, const QString &text)
{
    leftRow(t, text, {true, Align::Left, 1, 1, true}, {false, Align::Left, 1, 1, true}, false);
}

// Shared by both kinds of left-aligned rows. Each style applies to its own sink only; image rows
// ignore both and use a plain one, and the reset happens only for the buffer.
void KitchenPrintReceipt::leftRow(PrintTransport &t, const QString &text, const PrintTransport::Style &network,
    const PrintTransport::Style &buffer, bool resetFirst)
{
    AppConst::printLogString(text);
    switch (t.sink()) {
    case PrintTransport::Sink::ImageRows:
        t.text(text, {false, Align::Left, 1, 1});
        return;
    case PrintTransport::Sink::Network:
        t.text(text, network);
        return;
    case PrintTransport::Sink::Buffer:
        if (resetFirst)
            t.reset();
        t.text(text, buffer);
        return;
    case PrintTransport::Sink::None:
        return;
    }
}

// Puts two texts on one line, left and right. With padded text the gap is made of characters and
// the line goes out as a whole; otherwise two columns of 6 twelfths do it. Only the column form
// can be refused, and printCatch() then marks the spot.
void KitchenPrintReceipt::printRow(PrintTransport &t, const QString &left, const QString &right)
{
    const QString line = t.format().padLine2(left, right);
    AppConst::printLogString(line);
    const PrintTransport::Style leftStyle {true, Align::Left, 1, 1};
    const PrintTransport::Style rightStyle {true, Align::Right, 1, 1};
    bool written = true;
    switch (t.sink()) {
    case PrintTransport::Sink::ImageRows:
        written = t.row({{left, 6, leftStyle}, {right, 6, rightStyle}});
        break;
    case PrintTransport::Sink::Network:
    case PrintTransport::Sink::Buffer:
        if (t.paddedText())
            t.text(line, {true, Align::Center, 1, 1});
        else
            written = t.row({{left, 6, leftStyle}, {right, 6, rightStyle}});
        break;
    case PrintTransport::Sink::None:
        break;
    }
    if (!written)
        printCatch(t);
}

void KitchenPrintReceipt::printDivider(PrintTransport &t)
{
    AppConst::printLogString(PrintFormat::repeat(QStringLiteral("-"), 35));
    // The other sinks draw their own rule. The buffer gets dashes as ordinary text: 43 for "79mm",
    // 32 for "58mm" and 46 for any other size. The 35 in the log line has no link to the paper.
    if (t.sink() != PrintTransport::Sink::Buffer) {
        t.rule();
        return;
    }
    // A rule as wide as the paper's line, so it never wraps.
    const QString paper = t.paperSize();
    const int width = paper == QLatin1String("79mm") ? 43 : paper == QLatin1String("58mm") ? 32 : 46;
    t.text(PrintFormat::repeat(QStringLiteral("-"), width));
}

// Leaves dots on the ticket where a row could not be built, so that the gap can be seen and the
// rest still prints.
void KitchenPrintReceipt::printCatch(PrintTransport &t)
{
    AppConst::printLogString(QStringLiteral("...."));
    if (t.sink() == PrintTransport::Sink::ImageRows)
        t.text(QStringLiteral("..."), {false, Align::Left, 1, 1});
    else
        t.text(QStringLiteral("..."));
}
