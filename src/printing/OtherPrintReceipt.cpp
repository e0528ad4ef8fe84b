/*
 * Turns a print request into rows on whichever sink the transport has open: image rows, network or
 * buffer. createOtherReceiptData() checks the cash printer, stores the request's state in members
 * and hands the transport a layout callback. That callback runs readToPrint(), which picks the
 * drawer pulse, a report slip by job id, or the bill. The row writers read the sink at each call,
 * so they belong inside a running layout. Because m_data, m_orderJson, m_dupRec and m_pulse are
 * shared by successive prints, one print must end before the next starts.
 */
#include "printing/OtherPrintReceipt.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "printing/PrinterRecord.h"

#include <QImage>
#include <cmath>
#include <exception>

namespace {

// A function-local static exists from its first use, whatever order other static objects are
// initialised in. All jobs share this one renderer.
OtherPrintReceipt::ImageRenderer &installedImageRenderer()
{
    static OtherPrintReceipt::ImageRenderer render;
    return render;
}

} // namespace

OtherPrintReceipt::OtherPrintReceipt(
    QObject *context, const PlaceOrderProvider &provider, QString jobId, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_provider(&provider)
    , m_jobId(std::move(jobId))
    , m_transport(PrintTransport::Job::Bill, context)
{
    // A snapshot: a switch changed later does not reach m_info, so a long-lived job keeps the
    // values it was made with.
    getInfo();
}

OtherPrintReceipt::~OtherPrintReceipt()
{
    // A print cut short by the screen going away must not leave the spinner up.
    for (; m_shownProgress > 0; --m_shownProgress)
        UiHook::current().hideProgress();
}

void OtherPrintReceipt::setImageRenderer(ImageRenderer render)
{
    installedImageRenderer() = std::move(render);
}

PrintTransport::ImageRenderer OtherPrintReceipt::rendererFor(QObject *context)
{
    // The returned function may outlive the screen, so it holds a QPointer and passes null once
    // the screen is gone. The installed renderer is looked up at each call, so one installed after
    // this point is still used. The fallback lambda captures nothing, so its coroutine does not
    // depend on the temporary closure.
    const QPointer<QObject> screen = context;
    return [screen](QString paperSize, QList<PrintFormat::Row> rows) {
        const ImageRenderer &installed = installedImageRenderer();
        return installed ? installed(screen.data(), std::move(paperSize), std::move(rows))
                         : []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }();
    };
}

void OtherPrintReceipt::getInfo()
{
    const auto flag = [](QLatin1StringView key) { return KeyConst::retriveVal(key); };
    const auto text = [](QLatin1StringView key) { return KeyConst::retriveString(key); };
    Info &i = m_info;
    i.allowDt = flag(SettingKey::AllowDisplayToken);
    i.brandname = text(SettingKey::BrandName);
    i.restaurantName = text(SettingKey::RestaurantName);
    i.restaurantAddress = text(SettingKey::RestaurantAddress);
    i.restaurantPhone = text(SettingKey::RestaurantPhone);
    i.gstno = text(SettingKey::GstNo);
    i.type = text(SettingKey::BusinessType);
    i.username = text(SettingKey::UserName);
    i.printLogo = flag(SettingKey::PrintLogo);
    i.printLocation = flag(SettingKey::PrintLocation);
    i.printToken = flag(SettingKey::PrintToken);
    i.printInvoiceNo = flag(SettingKey::PrintInvoiceNo);
    i.printOrderType = flag(SettingKey::PrintOrderType);
    i.printPaymentType = flag(SettingKey::PrintPaymentType);
    i.printOrderBy = flag(SettingKey::PrintOrderBy);
    i.printHsnNo = flag(SettingKey::PrintHsnNo);
    i.printTransId = flag(SettingKey::PrintTransId);
    i.printSubtotal = flag(SettingKey::PrintSubtotal);
    i.printQtyTotitem = flag(SettingKey::PrintQtyTotalItems);
    i.printOrderNote = flag(SettingKey::PrintOrderNote);
    i.printBrandName = flag(SettingKey::PrintBrandName);
    i.printFooterImg = flag(SettingKey::PrintFooterImg);
    i.groupItemPrint = flag(SettingKey::GroupItemPrint);
    i.showPricewt = m_provider ? m_provider->showPriceWt() : QString();
    i.customServiceCharge = text(SettingKey::CustomServiceCharge);
    i.receiptFooter = text(SettingKey::ReceiptFooter);
    i.footerPhone = text(SettingKey::FooterPhone);
    i.printOutletAddress = flag(SettingKey::PrintOutletAddress);
    i.printOutletPhone = flag(SettingKey::PrintOutletPhone);
    i.printOutletTaxno = flag(SettingKey::PrintOutletTaxNo);
    i.printBillBottomSpace = flag(SettingKey::PrintBillBottomSpace);
    i.imageMode = PrinterRole::cash.imageMode();
}

QCoro::Task<bool> OtherPrintReceipt::createOtherReceiptData(PrintRequest request)
{
    // Both early exits come before the spinner is shown and before any member changes, so they
    // have nothing to undo.
    if (!PrinterRole::cash.enabled()) {
        ApiResponse::showMsg(tr_("disable_cash_printer"));
        co_return false;
    }
    const QString record = PrinterRole::cash.storedRecord();
    if (record.isEmpty())
        co_return false;
    // A drawer request that also carries an order is not a bill: it skips the cash test below and
    // the failure message at the end. When `bill` is true the order is known to be present, which
    // the dereference below relies on.
    const bool bill = request.orderJson.has_value() && !request.openDrawer;
    m_dupRec = request.dupRec;
    // A bill opens the drawer for the cash it took: one paid by card, UPI or on credit, and a
    // duplicate of any bill, leave it shut.
    m_pulse = request.drawerPulse && (!bill || (!request.dupRec && request.orderJson->tookCash()));
    // Anything but a map becomes an empty one, so the slips can look up members without testing
    // the type first.
    m_data = request.data && request.data->is_object() ? *request.data : Json::object();
    // Shown once and hidden once: the spinner is counted, so a second hide would close another
    // caller's.
    const bool progress = request.showProgress;
    if (progress) {
        UiHook::current().showProgress();
        ++m_shownProgress;
    }
    m_transport.setImageMode(m_info.imageMode);
    // The order is moved out of the request here, so everything that needs it from there must be
    // worked out above. Each call of the layout passes a copy on, leaving the captured order
    // whole. `layout` is a named local so that its captures live in this frame until the print
    // ends.
    PrintTransport::Layout layout = [this, order = std::move(request.orderJson), drawer = request.openDrawer](
                                        PrintTransport &) { return readToPrint(order, drawer); };
    QPointer<OtherPrintReceipt> self(this);
    const bool printed = co_await m_transport.print(record, layout);
    // If the object went away during the print, its destructor has already hidden the spinner, so
    // `self` must be tested before any member is touched. The code after this block uses only
    // frame locals and statics, and so still runs in that case.
    if (progress && self && m_shownProgress > 0) {
        --m_shownProgress;
        UiHook::current().hideProgress();
    }
    // The sale stands without its bill; the cashier must know to print it again.
    if (!printed && bill)
        ApiResponse::showMsg(tr_("bill_not_printed"));
    co_return printed;
}

QCoro::Task<bool> OtherPrintReceipt::createOtherReceiptData()
{
    return createOtherReceiptData(PrintRequest {});
}

QCoro::Task<void> OtherPrintReceipt::printOnce(
    QObject *context, const PlaceOrderProvider &provider, QString jobId, PrintRequest request)
{
    // The coroutine frame owns the job, which keeps it alive across the wait and destroys it when
    // the print ends.
    auto job = std::make_unique<OtherPrintReceipt>(context, provider, std::move(jobId));
    co_await job->createOtherReceiptData(std::move(request));
}

QCoro::Task<void> OtherPrintReceipt::readToPrint(std::optional<SendOrderPojo> order, bool drawer)
{
    try {
        // The drawer comes first, whatever else was given, and returns without calling
        // finishReceipt(). An order comes next and is laid out as a bill without looking at the
        // job id; the id matters only when there is no order.
        if (drawer) {
            openDrawer();
            co_return;
        }
        if (!order) {
            if (const SlipRoutine slip = slipFor(m_jobId))
                co_await (this->*slip)();
            co_return;
        }
        m_orderJson = std::move(*order);
        co_await printReceipt();
    } catch (const std::exception &e) {
        // What was already produced still goes out; the transport finishes as usual.
        AppConst::printLogString(QStringLiteral("printer error"));
        AppConst::printLogString(QString::fromUtf8(e.what()));
    }
}

OtherPrintReceipt::SlipRoutine OtherPrintReceipt::slipFor(const QString &jobId)
{
    // Built once, on the first call. An id that is not in the table gives null, and readToPrint()
    // then lays out nothing.
    static const QList<std::pair<QString, SlipRoutine>> slips {
        {PrintFormat::p_devicesummary, &OtherPrintReceipt::printData},
        {PrintFormat::p_balancesummary, &OtherPrintReceipt::printBalSummary},
        {PrintFormat::p_wallet, &OtherPrintReceipt::printWallet},
        {PrintFormat::p_stock, &OtherPrintReceipt::printStock},
        {PrintFormat::p_catitem, &OtherPrintReceipt::printCatItem},
        {PrintFormat::p_sales, &OtherPrintReceipt::printSales},
        {PrintFormat::p_sales_summary, &OtherPrintReceipt::printSalesSummary},
        {PrintFormat::p_qr_receipt, &OtherPrintReceipt::printQRReceipt},
    };
    for (const auto &[id, slip] : slips)
        if (id == jobId)
            return slip;
    return nullptr;
}

QCoro::Task<void> OtherPrintReceipt::finishReceipt(bool withPulse)
{
    const PrintTransport::ImageRenderer render = rendererFor(m_context.data());
    co_await m_transport.finishBill(render, withPulse);
}

void OtherPrintReceipt::feedGap()
{
    // A line feed has no place among picture rows, so image mode adds a spacer row instead.
    if (m_transport.sink() == PrintTransport::Sink::ImageRows)
        m_transport.addImageRow(m_transport.format().rowSpace());
    else
        m_transport.feed(1);
}

void OtherPrintReceipt::printPicture(const QString &file, QSize rowSize, QSize printSize)
{
    if (m_transport.sink() == PrintTransport::Sink::ImageRows) {
        m_transport.addImageRow(m_transport.format().rowPicture(file, rowSize));
        return;
    }
    QImage picture(file);
    if (picture.isNull()) {
        AppConst::printLogString(QStringLiteral("picture not read: ") + file);
        return;
    }
    // The aspect ratio is ignored, so the picture gets exactly `printSize`; the default QSize is
    // invalid and keeps the picture's own size. An unreadable file was logged above and costs only
    // the picture, not the rest of the print.
    if (printSize.isValid())
        picture = picture.scaled(printSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_transport.image(picture);
}

// Row writers. Each logs its text, then writes to the one sink of the running print; in image
// mode the transport's text, row and rule primitives become the picture rows of the layout.

void OtherPrintReceipt::printOneRow(const QString &text, Align a, bool isBig)
{
    AppConst::printLogString(text);
    PrintTransport &t = m_transport;
    // Big text grows in height only. Its width stays 1, so the number of characters that fit on a
    // line does not change.
    const int height = isBig ? 2 : 1;
    switch (t.sink()) {
    case PrintTransport::Sink::ImageRows:
        t.text(text, {isBig, a, height, 1});
        return;
    case PrintTransport::Sink::Network: {
        const PrintTransport::Style style {false, a, height, 1};
        // A text the middle column cannot hold but the paper's line can (a long invoice number on
        // narrow paper) goes out whole over the line, unpadded: the padding would break it.
        const int line = t.lineChars();
        // The middle column has 10 of the 12 parts. With a 32-character line, 32 * 10 / 12 gives
        // 26 in integer arithmetic, so texts of 27 to 32 characters go out directly, while shorter
        // and longer ones go on to the columns.
        if (!isBig && !text.contains(QLatin1Char('\n')) && text.size() > line * 10 / 12 && text.size() <= line) {
            t.text(text, style);
            return;
        }
        const QString out = t.paddedText() && !isBig ? t.format().padLine4(text) : text;
        // Lines already laid out to the paper's width would run together in the middle column.
        if (out.contains(QLatin1Char('\n')))
            t.text(out, style);
        else if (!t.row({{QString(), 1, style}, {out, 10, style}, {QString(), 1, style}}))
            printCatch();
        return;
    }
    case PrintTransport::Sink::Buffer: {
        // Padding splits a text longer than the formatter's width that the paper's line holds.
        const bool whole = text.size() > t.format().W() && text.size() <= t.lineChars();
        // With W() at 32 and a line of 42, a 40-character text goes out as it is, while one of 30
        // or 50 is padded if the transport pads text and the row is not big.
        t.text(t.paddedText() && !isBig && !whole ? t.format().padLine4(text) : text, {false, a, height, 1});
        return;
    }
    case PrintTransport::Sink::None:
        return;
    }
}

void OtherPrintReceipt::printFooterText()
{
    const QString whole = PrintFormat::defFooterTxt();
    if (whole.isEmpty())
        return;
    // Read from the settings now, not from m_info, so this is the current number. It is trimmed so
    // that the endsWith() test below is not defeated by stray spaces around it.
    const QString phone = KeyConst::retriveString(SettingKey::FooterPhone).trimmed();
    const int line = qMax(m_transport.format().W(), m_transport.lineChars());
    if (whole.size() <= line || phone.isEmpty() || whole == phone || !whole.endsWith(phone)) {
        printOneRow(whole);
        return;
    }
    // For a 50-character footer ending in a 10-character phone on a 42-character line, this row
    // takes the first 40 characters, less the spaces at their ends, and the phone gets the next
    // row.
    printOneRow(whole.chopped(phone.size()).trimmed());
    printOneRow(phone);
}

void OtherPrintReceipt::printRow(const QString &label, const QString &value, bool isBig, int leftW, int rightW)
{
    PrintTransport &t = m_transport;
    const PrintFormat &f = t.format();
    // The padded line is built even when columns are printed, because it is also what gets logged.
    QString line = t.paddedText() && isBig ? f.padLine3(label, value) : f.padLine2(label, value);
    // A value without its label still belongs at the right end, as in a row of columns.
    if (label.isEmpty() && !isBig && value.size() < f.W() && !value.contains(QLatin1Char('\n')))
        line = PrintFormat::setLength(value, f.W(), QStringLiteral("right"));
    AppConst::printLogString(line);
    const int size = isBig ? 2 : 1;
    bool written = true;
    switch (t.sink()) {
    case PrintTransport::Sink::ImageRows:
        written = t.row(
            {{label, leftW, {isBig, Align::Left, size, size}}, {value, rightW, {isBig, Align::Right, size, size}}});
        break;
    case PrintTransport::Sink::Network:
    case PrintTransport::Sink::Buffer:
        // Columns are used when the transport does not pad text; otherwise the prepared line goes
        // out whole. Only row() reports a result, so the fallback row can follow a failed column
        // row but not a text.
        if (!t.paddedText())
            written = t.row(
                {{label, leftW, {false, Align::Left, size, size}}, {value, rightW, {false, Align::Right, size, size}}});
        else if (t.sink() == PrintTransport::Sink::Network)
            t.text(line);
        else
            t.text(line, {false, Align::Center, size, size});
        break;
    case PrintTransport::Sink::None:
        break;
    }
    if (!written)
        printCatch();
}

void OtherPrintReceipt::printLeftRow(const QString &text)
{
    AppConst::printLogString(text);
    m_transport.text(text, {false, Align::Left, 1, 1});
}

void OtherPrintReceipt::printDivider()
{
    AppConst::printLogString(PrintFormat::repeat(QStringLiteral("-"), 35));
    // The 79mm buffer gets 33 dashes as text instead of the transport's own rule. The logged line
    // has 35 dashes on every paper.
    if (m_transport.sink() == PrintTransport::Sink::Buffer && m_transport.paperSize() == QLatin1String("79mm"))
        m_transport.text(PrintFormat::repeat(QStringLiteral("-"), 33));
    else
        m_transport.rule();
}

void OtherPrintReceipt::printItemRow(
    const QString &name, const QString &qty, const QString &rate, const QString &amount)
{
    PrintTransport &t = m_transport;
    // Narrow paper loses the rate in the text line and in the log. The image row below still
    // receives it, since row2() is given all four values.
    const QString line = t.format().padLine1(name, qty, t.isNarrow() ? QString() : rate, amount);
    AppConst::printLogString(line);
    if (t.sink() == PrintTransport::Sink::ImageRows)
        t.addImageRow(t.format().row2(name, qty, rate, amount));
    else
        t.text(line);
}

void OtherPrintReceipt::printOneLine(const QString &text)
{
    AppConst::printLogString(text);
    m_transport.text(text, {false, Align::Center, 1, 1});
}

void OtherPrintReceipt::openDrawer()
{
    m_transport.openDrawer();
}

void OtherPrintReceipt::printCatch()
{
    // Written with text() rather than row(), so the fallback cannot fail as a row and call itself
    // again.
    AppConst::printLogString(QStringLiteral("..."));
    if (m_transport.sink() == PrintTransport::Sink::ImageRows)
        m_transport.text(QStringLiteral("..."), {false, Align::Left, 1, 1});
    else
        m_transport.text(QStringLiteral("..."));
}

double OtherPrintReceipt::amountOf(const QString &text)
{
    // The finite test also turns a parsed infinity or NaN into 0, so that one bad value cannot
    // spoil a total it is added to.
    const double v = PrintFormat::parseNumber(text).value_or(0);
    return std::isfinite(v) ? v : 0;
}

double OtherPrintReceipt::divided(double value, double divisor)
{
    if (divisor == 0 || !std::isfinite(divisor))
        return 0;
    // A finite divisor can still overflow: 1e308 / 1e-10 is infinite and gives 0. An infinite or
    // NaN `value` ends as 0 in the same way.
    const double q = value / divisor;
    return std::isfinite(q) ? q : 0;
}

QString OtherPrintReceipt::money(double amount)
{
    // Converted to text first, so that numbers and text amounts go through the same setFormat()
    // and look alike on the receipt.
    return PrintFormat::setFormat(JsonText::number(amount));
}
