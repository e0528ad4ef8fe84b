/*
 * Prints one label for each whole unit of an order's lines. createLabelReceipt() turns the lines
 * into a list of labels, starts a timed runLabel() for each and waits until the shared counters
 * show that all have ended. processPrint() sends a label either through a transport of its own,
 * where labels may overlap, or as JSON through the one shared TSPL writer, where they take turns.
 * Both ways use printKitchenReceipt(), which writes the rows and builds the JSON in one pass. The
 * state of a run sits in members that each call resets, so a second call must wait until the first
 * has ended.
 */
#include "printing/LabelPrintReceipt.h"

#include "catalog/DishOrderPojo.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "orders/Order.h"
#include "orders/OrderDetailPojo.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/PrintTransport.h"
#include "printing/PrinterRecord.h"

#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <cmath>
#include <exception>

namespace {

QString labelOpt(const OptText &value)
{
    return value.value_or(QString());
}

// A missing key and a null value both give an empty text, so fromMap() needs no checks of its own.
QString labelJsonText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it == map.end() || it->is_null() ? QString() : JsonText::text(*it);
}

// A missing list gives no names, but an entry without a name stays in as an empty text, so the
// joined row still has its comma. The two helpers below work the same way.
QStringList labelVarNames(const std::optional<QList<VarPojo>> &list)
{
    QStringList out;
    for (const VarPojo &v : list.value_or(QList<VarPojo>()))
        out << labelOpt(v.name);
    return out;
}

QStringList labelPreNames(const std::optional<QList<Pre>> &list)
{
    QStringList out;
    for (const Pre &p : list.value_or(QList<Pre>()))
        out << labelOpt(p.prenm);
    return out;
}

QStringList labelComboNames(const std::optional<QList<ComboItem>> &list)
{
    QStringList out;
    for (const ComboItem &c : list.value_or(QList<ComboItem>()))
        out << labelOpt(c.itemName);
    return out;
}

// The members every kind of line has, each under its own names.
LabelLine labelLine(const OptText &quantity, const QString &name, const OptText &cusineid, const OptText &weight,
    const OptText &unitShortName, const OptText &status)
{
    LabelLine l;
    l.quantity = labelOpt(quantity);
    l.name = name;
    l.cusineid = labelOpt(cusineid);
    l.weight = labelOpt(weight);
    l.unitShortName = labelOpt(unitShortName);
    l.status = labelOpt(status);
    return l;
}

// The whole units of a quantity text; a fraction counts its whole part, anything else none.
int labelUnits(const QString &quantity)
{
    bool ok = false;
    const double value = quantity.trimmed().toDouble(&ok);
    // "0.5", "-2", "abc" and "inf" all give 0, so such a line gets no label.
    if (!ok || !std::isfinite(value) || value < 1)
        return 0;
    // The cap comes before the cast, because a double too large for an int has no defined result.
    // "2.7" gives 2 and "1e9" gives 100000.
    return value > 100000 ? 100000 : int(std::floor(value));
}

} // namespace

// The dish name wins here and the changed name is the fallback; fromCart() ranks the two the other
// way round.
LabelLine LabelLine::fromOrder(const Order &line)
{
    const QString name = labelOpt(line.dishnm).isEmpty() ? labelOpt(line.changeName) : labelOpt(line.dishnm);
    LabelLine l = labelLine(line.quantity, name, line.cusineid, line.weight, line.unitSortName, line.status);
    l.prenm = labelOpt(line.prenm);
    l.variationNames = labelVarNames(line.preferencesData);
    l.dishComment = labelOpt(line.dishComment);
    l.combo = labelOpt(line.combo);
    l.comboMemberNames = labelComboNames(line.comboItems);
    return l;
}

LabelLine LabelLine::fromDetail(const OrderDetailPojo &line)
{
    LabelLine l
        = labelLine(line.quantity, labelOpt(line.dishname), line.cusineid, line.weight, line.display_name, line.status);
    l.variationNames = labelVarNames(line.preferences_json);
    // These names go to a list of their own, which the label uses only when the line has no
    // variation names.
    l.preferenceNames = labelPreNames(line.pre);
    l.dishComment = labelOpt(line.comment);
    l.comboMemberNames = labelComboNames(line.combo_item);
    return l;
}

// A changed name replaces the dish name, which is used only when no change was made.
LabelLine LabelLine::fromCart(const DishOrderPojo &line)
{
    const QString name = labelOpt(line.changename).isEmpty() ? labelOpt(line.dishname) : labelOpt(line.changename);
    LabelLine l = labelLine(line.qty, name, line.cusineid, line.weight, line.sort_nm, line.status);
    l.prenm = labelOpt(line.prenm);
    l.variationNames = labelVarNames(line.varPojoList);
    l.dishComment = labelOpt(line.dish_comment);
    l.comboMemberNames = labelComboNames(line.combolist);
    return l;
}

// The name lists stay empty, so a label made from such a map takes its preference and combo rows
// from the plain texts "prenm" and "combo".
LabelLine LabelLine::fromMap(const Json &line)
{
    LabelLine l;
    l.quantity = labelJsonText(line, "qty");
    l.name = labelJsonText(line, "name");
    l.cusineid = labelJsonText(line, "cusineid");
    l.weight = labelJsonText(line, "weight");
    l.unitShortName = labelJsonText(line, "sortnm");
    l.status = labelJsonText(line, "status");
    l.prenm = labelJsonText(line, "prenm");
    l.dishComment = labelJsonText(line, "dish_comment");
    l.combo = labelJsonText(line, "combo");
    return l;
}

LabelPrintReceipt::LabelPrintReceipt(QObject *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    getInfo();
}

// Runs in the constructor, so these values are those of the time the object was made. The two
// printer switches are read anew by each createLabelReceipt() call.
void LabelPrintReceipt::getInfo()
{
    m_allowDt = KeyConst::retriveVal(SettingKey::AllowDisplayToken);
    m_outletName = KeyConst::retriveString(SettingKey::RestaurantName);
    m_userName = KeyConst::retriveString(SettingKey::UserName);
}

QCoro::Task<void> LabelPrintReceipt::createLabelReceipt(SendOrderPojo order, QList<LabelLine> lines, bool showProgress)
{
    m_order = std::move(order);
    m_labelOn = KeyConst::retriveVal(SettingKey::LabelPrinterOn);
    m_barcodeOn = KeyConst::retriveVal(SettingKey::BarcodePrinterOn);
    // With both switches off the call ends here, before any progress is shown or any counter is
    // touched.
    if (!m_labelOn && !m_barcodeOn) {
        ApiResponse::showMsg(tr_("disable_label_printer"));
        co_return;
    }
    if (showProgress)
        UiHook::current().showProgress();
    m_lines = std::move(lines);
    if (m_lines.isEmpty())
        for (const Order &line : m_order.order.value_or(QList<Order>()))
            m_lines << LabelLine::fromOrder(line);
    // Holds one line position per label. Quantities "2" and "1" give 0, 0, 1: three labels, the
    // first two for the same line.
    QList<int> labels;
    for (int pos = 0; pos < m_lines.size(); ++pos)
        for (int unit = labelUnits(m_lines[pos].quantity); unit > 0; --unit)
            labels << pos;
    m_total = int(labels.size());
    m_started = 0;
    m_finished = 0;
    m_doneCounts.clear();
    m_doneThrough = 0;
    for (int k = 0; k < labels.size(); ++k)
        runLabel((k + 1) * 500, labels[k]);
    QPointer<LabelPrintReceipt> self(this);
    // The counter is checked before each wait, so an order without labels ends at once. The signal
    // only wakes the loop; m_finished decides whether the run is over.
    while (self && m_finished < m_total)
        co_await qCoro(this, &LabelPrintReceipt::labelFinished);
    if (showProgress)
        UiHook::current().hideProgress();
}

QCoro::Task<void> LabelPrintReceipt::runLabel(int startMs, int linePos)
{
    // The object may be destroyed during any wait, so members are touched again only after this
    // guarded pointer has been checked.
    QPointer<LabelPrintReceipt> self(this);
    co_await Platform::clock().delay(startMs);
    if (!self)
        co_return;
    // The number is taken after the delay, so it follows the order in which labels really start.
    // It is the 2 in "2/3".
    const int count = ++m_started;
    co_await processPrint(linePos, count);
    if (!self)
        co_return;
    ++m_finished;
    m_doneCounts.insert(count);
    // m_doneThrough is the highest number up to which every label has ended. If 1 and 3 are done
    // it stays at 1, and when 2 ends it moves to 3. The counters must be up to date before the
    // signal, since the waiting loops read them when they wake.
    while (m_doneCounts.contains(m_doneThrough + 1))
        ++m_doneThrough;
    emit labelFinished();
}

QCoro::Task<void> LabelPrintReceipt::processPrint(int linePos, int count)
{
    QPointer<LabelPrintReceipt> self(this);
    const QString record = PrinterRole::label.storedRecord();
    // A label printer that is switched on but has no stored record does not end the label; it goes
    // on to the TSPL part below.
    if (m_labelOn && !record.isEmpty()) {
        // Each label has its own connection or buffer, so labels may overlap here.
        auto transport = std::make_unique<PrintTransport>(PrintTransport::Job::Label, m_context.data());
        // The captures live in the closure and not in the coroutine's own frame, so the closure is
        // kept in a local that lasts until print() has ended.
        const PrintTransport::Layout layout = [this, self, linePos](PrintTransport &t) -> QCoro::Task<void> {
            if (self)
                printKitchenReceipt(&t, linePos, std::nullopt);
            co_return;
        };
        co_await transport->print(record, layout);
        co_return;
    }
    // One writer holds one label's values: the labels go out one after the other.
    while (self && m_doneThrough < count - 1)
        co_await qCoro(this, &LabelPrintReceipt::labelFinished);
    if (!self)
        co_return;
    co_await m_tspl.init();
    if (!self)
        co_return;
    // With no transport the rows are only logged, and the returned JSON is what the writer gets.
    const Json data
        = printKitchenReceipt(nullptr, linePos, QString::number(count) + QLatin1Char('/') + QString::number(m_total));
    if (m_barcodeOn) {
        AppConst::printLogString(QStringLiteral("Send Data-------") + JsonText::fromStd(data.dump()));
        co_await m_tspl.setData(data);
    }
}

// Lays out one label: order rows first, then the item. `out` may be null, and the JSON is built
// either way. `labelQty`, when given, is added to the item as "qtyNo".
Json LabelPrintReceipt::printKitchenReceipt(PrintTransport *out, int linePos, std::optional<QString> labelQty)
{
    const SendOrderPojo &o = m_order;
    const QString displayToken = labelOpt(o.displayToken);
    const QString token = m_allowDt && !displayToken.isEmpty() ? displayToken : labelOpt(o.token);
    const QString payText = labelOpt(o.payModeTxt);
    const QString payCode = labelOpt(o.payMode);
    const QString orderType = labelOpt(o.orderType);
    const QString orderTime = labelOpt(o.orderTime);
    const QDateTime parsed = QDateTime::fromString(orderTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A time in another format leaves the right side of the row blank, while the JSON carries the
    // stored text unchanged. "2024-03-05 18:30:00" prints as "05-03-2024 18:30:00".
    const QString printTime = parsed.isValid() ? parsed.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) : QString();

    Json data = Json::object();
    const QString lowerPay = payText.toLower();
    // JSON keys are case-sensitive, so this one stands beside the "paymentmode" set further down
    // and does not replace it. The match ignores case, but the text goes out as it was stored.
    if (lowerPay == QLatin1String("swiggy") || lowerPay == QLatin1String("zomato"))
        data["paymentMode"] = JsonText::toStd(payText);
    data["token"] = JsonText::toStd(token);
    data["restname"] = JsonText::toStd(m_outletName);
    data["order_no"] = JsonText::toStd(labelOpt(o.orderNo));
    data["time"] = JsonText::toStd(orderTime);

    printOneRow(out, tr_("txt_token").toUpper() + QStringLiteral(" # ") + token, true);
    printOneRow(out, m_outletName);
    printOneRow(out, tr_("invoice_no") + QStringLiteral(" # ") + labelOpt(o.orderNo));
    printRow(out, tr_("txt_order_by") + QStringLiteral(" : ") + m_userName, printTime);

    const QString channelId = labelOpt(o.channelOrderId);
    const QString table = labelOpt(o.tableName);
    const QString sitting = labelOpt(o.sitting);
    // Only the first case that fits is printed: channel number, table, sitting, payment, then
    // order type. An order with both a table and a sitting shows the table, and its JSON has no
    // "sitting".
    if ((orderType == QLatin1String("urban_piper") || orderType == QLatin1String("werafood")) && !channelId.isEmpty()) {
        printRow(out, tr_("channel_order_no") + QStringLiteral(" # ") + channelId, payCode);
        data["channelorderid"] = JsonText::toStd(channelId);
    } else if (!table.isEmpty()) {
        printOneRow(out, tr_("table").toUpper() + QStringLiteral(" # ") + table);
        data["table"] = JsonText::toStd(table);
    } else if (!sitting.isEmpty()) {
        printOneRow(out, QStringLiteral(" #") + sitting);
        data["sitting"] = JsonText::toStd(sitting);
    } else if (payCode == QLatin1String("0") && !payText.isEmpty()) {
        printRow(out, tr_("payment_by") + QStringLiteral(": ") + payText, orderType);
    } else if (!orderType.isEmpty()) {
        printOneRow(out, orderType);
    }
    data["ordertype"] = JsonText::toStd(orderType);
    data["paymentmode"] = JsonText::toStd(payText);
    data["paymode"] = JsonText::toStd(payCode);

    const QString custName = labelOpt(o.custName);
    const QString custPhone = labelOpt(o.custPhone);
    if (!custName.isEmpty())
        data["custnm"] = JsonText::toStd(custName);
    if (!custPhone.isEmpty())
        data["custph"] = JsonText::toStd(custPhone);
    const QString customer = custPhone.isEmpty() ? custName : custName + QLatin1Char(' ') + custPhone;
    if (!customer.isEmpty())
        printOneRow(out, tr_("customer") + QLatin1Char(' ') + customer);
    const QString comment = labelOpt(o.orderComment);
    if (!comment.isEmpty()) {
        printOneRow(out, tr_("order_cmt") + QLatin1Char(' ') + comment);
        data["ordercmt"] = JsonText::toStd(comment);
    }

    // The item rows and the "item" key depend on this check; with status "3" the label has the
    // order rows alone.
    if (linePos >= 0 && linePos < m_lines.size() && m_lines[linePos].status != QLatin1String("3")) {
        const LabelLine &line = m_lines[linePos];
        // One source is used, never a mix: variations, then the option list, then the plain text.
        const QString preference = !line.variationNames.isEmpty() ? line.variationNames.join(QStringLiteral(", "))
            : !line.preferenceNames.isEmpty()                     ? line.preferenceNames.join(QStringLiteral(",  "))
                                                                  : line.prenm;
        const QString combo
            = !line.comboMemberNames.isEmpty() ? line.comboMemberNames.join(QStringLiteral(", ")) : line.combo;
        QString item = line.name;
        bool weighed = false;
        const double weight = line.weight.toDouble(&weighed);
        // A zero such as "0.00" is left out, but a text that is no number is kept. Weight "250"
        // with unit "gm" adds " 250gm" to the name.
        if (!line.weight.isEmpty() && (!weighed || weight != 0))
            item += QLatin1Char(' ') + line.weight + line.unitShortName;
        printLeftRow(out, item);
        if (!preference.isEmpty())
            printLeftRow_var(out, QStringLiteral("  ") + preference);
        if (!line.dishComment.isEmpty())
            printLeftRow_var(out, QStringLiteral("   ") + line.dishComment);
        if (!combo.isEmpty())
            printLeftRow_var(out, QStringLiteral("   ") + combo);
        Json map = Json::object();
        map["qty"] = JsonText::toStd(line.quantity);
        map["name"] = JsonText::toStd(line.name);
        map["cusineid"] = JsonText::toStd(line.cusineid);
        map["weight"] = JsonText::toStd(line.weight);
        map["status"] = "";
        // Holds the text chosen above, not the line's own prenm. fromMap() reads these same keys,
        // so a line read back from this map prints the same preference and combo.
        map["prenm"] = JsonText::toStd(preference);
        map["dish_comment"] = JsonText::toStd(line.dishComment);
        map["combo"] = JsonText::toStd(combo);
        map["sortnm"] = JsonText::toStd(line.unitShortName);
        if (labelQty)
            map["qtyNo"] = JsonText::toStd(*labelQty);
        data["item"] = Json::array({map});
    }
    return data;
}

void LabelPrintReceipt::printRow(PrintTransport *out, const QString &left, const QString &right)
{
    writeRow(out, left + QLatin1Char(' ') + right, [&](PrintTransport &t) {
        // Padded text puts both sides into one line of characters; otherwise two columns of 6
        // share the row.
        if (t.paddedText()) {
            t.text(t.format().padLine2(left, right), {true, EscPosGenerator::Align::Center, 1, 1});
        } else {
            t.row({{left, 6, {true, EscPosGenerator::Align::Left, 1, 1}},
                {right, 6, {true, EscPosGenerator::Align::Right, 1, 1}}});
        }
    });
}

void LabelPrintReceipt::printOneRow(PrintTransport *out, const QString &text, bool isBig)
{
    writeRow(out, text, [&](PrintTransport &t) {
        const QString shown = t.paddedText() && !isBig ? t.format().padLine4(text) : text;
        const PrintTransport::Style style {true, EscPosGenerator::Align::Center, isBig ? 2 : 1, 1};
        // The empty columns on both sides keep the text centred, and 1 + 10 + 1 fills the same 12
        // units as the 6 + 6 of printRow().
        if (t.sink() == PrintTransport::Sink::Network)
            t.row({{QString(), 1, style}, {shown, 10, style}, {QString(), 1, style}});
        else
            t.text(shown, style);
    });
}

void LabelPrintReceipt::printLeftRow(PrintTransport *out, const QString &text)
{
    writeRow(out, text, [&](PrintTransport &t) {
        // The initialise command first on a buffered printer, which then falls back to font A.
        if (t.sink() == PrintTransport::Sink::Buffer)
            t.reset();
        const bool network = t.sink() == PrintTransport::Sink::Network;
        t.text(text, {true, EscPosGenerator::Align::Left, 1, 2, network});
    });
}

void LabelPrintReceipt::printLeftRow_var(PrintTransport *out, const QString &text)
{
    writeRow(out, text, [&](PrintTransport &t) {
        if (t.sink() == PrintTransport::Sink::Buffer)
            t.reset();
        t.text(text, {true, EscPosGenerator::Align::Left, 1, 1});
    });
}

// Every row passes through here, so the log shows the whole label even without a transport. A
// failed row is replaced by the error row and the layout goes on with the next one.
void LabelPrintReceipt::writeRow(
    PrintTransport *out, const QString &logged, const std::function<void(PrintTransport &)> &write)
{
    AppConst::printLogString(logged);
    if (!out)
        return;
    try {
        write(*out);
    } catch (const std::exception &) {
        printCatch(out);
    }
}

void LabelPrintReceipt::printCatch(PrintTransport *out)
{
    AppConst::printLogString(QStringLiteral("...."));
    // The error row may fail for the same reason as the row before it, so whatever it throws is
    // dropped and cannot stop the layout.
    try {
        if (out)
            out->text(QStringLiteral("..."));
    } catch (...) { }
}
