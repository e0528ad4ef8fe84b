/*
 * Turns one item label request into TSPL commands and sends them to the barcode printer one at a
 * time. A request is first copied into the members, then the size picks a layout, and the layout
 * builds its full command list from those members before the first send. A printer must have been
 * found beforehand; without one, a label or sample only shows a message.
 */
#include "printing/BarcodePrint.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"

#include <QPointer>

namespace {

QString itemLabelText(const Json &map, const char *key)
{
    // A missing key and a JSON null both give an empty string, which the layouts test to leave a
    // line out.
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    return JsonText::text(*it);
}

} // namespace

QCoro::Task<void> BarcodePrint::init()
{
    // The screen owning this writer may close while the spooler lists its printers.
    QPointer<BarcodePrint> self(this);
    // The old printer is dropped before the search suspends, so nothing goes to it while the
    // search runs or after it finds none.
    m_writer.setPrinter(std::nullopt);
    // The search is a static call and its result waits in a local, so this object is not touched
    // again until the pointer shows it still exists.
    std::optional<InstalledPrinter> found = co_await TsplWriter::findPrinter();
    if (self)
        m_writer.setPrinter(std::move(found));
}

QCoro::Task<void> BarcodePrint::setData(Json request, QString size)
{
    if (!m_writer.isOpen()) {
        ApiResponse::showMsg(tr_("select_installed_printer"));
        co_return;
    }
    m_brandName = itemLabelText(request, "brandName");
    m_item = itemLabelText(request, "item");
    m_price = itemLabelText(request, "price");
    m_barcode = itemLabelText(request, "barcode");
    m_extraComment = itemLabelText(request, "extracomment");
    // Only a JSON integer counts: a missing value, the string "2" or 2.0 all give one copy.
    const auto copies = request.find("noCopy");
    m_copies = copies != request.end() && copies->is_number_integer() ? copies->get<qint64>() : 1;
    AppConst::printLogString(QStringLiteral("nocopy---") + QString::number(m_copies));
    co_await printSize(size);
}

QCoro::Task<void> BarcodePrint::printSize(QString size)
{
    // The comparison is exact, case included: one size is written with a capital X and the other
    // with a small one, so "50 x 25" matches neither.
    if (size == size50x25)
        co_await print50x25();
    else if (size == size50x38)
        co_await print50x38();
}

QCoro::Task<void> BarcodePrint::print50x25()
{
    const QString font = QStringLiteral("B.FNT");
    // CLS empties the printer's image buffer, so it has to come before the drawing commands.
    QStringList commands {
        QStringLiteral("SIZE 100 mm,25 mm"), QStringLiteral("GAP 1.5 mm,0 mm"), QStringLiteral("CLS")};
    if (!m_brandName.isEmpty())
        commands << TsplWriter::textCommand(font, 2, 2, m_brandName, 5, 5)
                 << TsplWriter::textCommand(font, 2, 2, m_brandName, 430, 5);
    // The price shows only within the item line.
    if (!m_item.isEmpty())
        commands << TsplWriter::textCommand(font, 1, 2, m_item + QStringLiteral("-") + m_price, 10, 40)
                 << TsplWriter::textCommand(font, 1, 2, m_item + QStringLiteral("  - ") + m_price, 430, 40);
    if (!m_barcode.isEmpty())
        commands << barcodeCommand(m_barcode, 10, 80) << barcodeCommand(m_barcode, 430, 80);
    // PRINT comes last because it prints what the buffer holds. It counts whole rows of two
    // labels, so 3 copies give 6 labels.
    commands << QStringLiteral("PRINT ") + QString::number(m_copies);
    co_await sendAll(commands);
}

QCoro::Task<void> BarcodePrint::print50x38()
{
    // Each line has a fixed height, 30 dots below the one before (40, 70, 100, 130, 160), so an
    // empty field leaves a gap and does not move the others up. The right column repeats the left
    // one 440 dots further on.
    const QString bold = QStringLiteral("B.FNT"), plain = QStringLiteral("3.EFT");
    QStringList commands {QStringLiteral("SIZE 100 mm,38 mm"), QStringLiteral("GAP 1.5 mm,0 mm"), QStringLiteral("CLS"),
        QStringLiteral("REFERENCE 0,0")};
    if (!m_brandName.isEmpty())
        commands << TsplWriter::textCommand(bold, 2, 2, m_brandName, 10, 40)
                 << TsplWriter::textCommand(bold, 2, 2, m_brandName, 450, 40);
    if (!m_item.isEmpty())
        commands << TsplWriter::textCommand(bold, 1, 2, m_item, 10, 70)
                 << TsplWriter::textCommand(bold, 1, 2, m_item, 450, 70);
    if (!m_price.isEmpty())
        commands << TsplWriter::textCommand(plain, 1, 1, m_price, 10, 100)
                 << TsplWriter::textCommand(plain, 1, 1, m_price, 450, 100);
    if (!m_extraComment.isEmpty())
        commands << TsplWriter::textCommand(plain, 1, 1, m_extraComment, 10, 130)
                 << TsplWriter::textCommand(plain, 1, 1, m_extraComment, 450, 130);
    if (!m_barcode.isEmpty())
        commands << barcodeCommand(m_barcode, 10, 160) << barcodeCommand(m_barcode, 450, 160);
    commands << QStringLiteral("PRINT ") + QString::number(m_copies);
    co_await sendAll(commands);
}

QCoro::Task<void> BarcodePrint::sendAll(QStringList commands)
{
    // A failed command is logged by the writer; the next one still goes.
    QPointer<BarcodePrint> self(this);
    // The list is this coroutine's own copy, so it stays valid across the suspensions.
    for (const QString &command : std::as_const(commands)) {
        co_await sendCommand(command);
        // The owner may have closed during the send, and the next command would need this object's
        // writer.
        if (!self)
            co_return;
    }
}

QString BarcodePrint::barcodeCommand(const QString &data, int x, int y)
{
    // In TSPL order the numbers are height 45, readable text on, no rotation, then narrow and wide
    // bar widths 2 and 3. The data stands between double quotes, hence the quoting.
    return QStringLiteral("BARCODE ") + QString::number(x) + QLatin1Char(',') + QString::number(y)
        + QStringLiteral(",\"128M\",45,1,0,2,3,\"") + TsplWriter::quoted(data) + QStringLiteral("\" ");
}

QCoro::Task<bool> BarcodePrint::text(QString font, int horizontal, int vertical, QString value, int x, int y)
{
    co_return co_await sendCommand(TsplWriter::textCommand(font, horizontal, vertical, value, x, y));
}

QCoro::Task<bool> BarcodePrint::barcode(QString data, int x, int y)
{
    co_return co_await sendCommand(barcodeCommand(data, x, y));
}

QCoro::Task<bool> BarcodePrint::sendCommand(QString command)
{
    co_return co_await m_writer.sendCommand(std::move(command));
}

QCoro::Task<void> BarcodePrint::demoData(QString size)
{
    if (!m_writer.isOpen()) {
        ApiResponse::showMsg(tr_("select_installed_printer"));
        co_return;
    }
    // The sample overwrites the fields of the last label; setData refills them all, so no sample
    // text reaches a real label.
    m_brandName = QStringLiteral("Tavikorn Cafe");
    m_item = QStringLiteral("Masala Tea");
    m_price = QStringLiteral("Rs. 12");
    m_barcode = QStringLiteral("8901234567");
    m_extraComment = QStringLiteral("Exp: 25/01/2024");
    co_await printSize(size);
}
