/*
 * Looks up the stored barcode printer among the spooler's queues and sends it label commands. A
 * printer has to be set, by open() or by setPrinter() with the result of findPrinter(), before
 * sendCommand() hands anything over; until then it logs the command and returns false.
 * textCommand() only builds a string, which the caller passes to sendCommand().
 */
#include "printing/TsplWriter.h"

#include "core/AppConst.h"
#include "platform/Platform.h"
#include "platform/PrintSpooler.h"

QCoro::Task<void> TsplWriter::open()
{
    // Cleared before the wait, so isOpen() is false and no command goes to the former printer
    // while the spooler is being asked.
    m_printer.reset();
    m_printer = co_await findPrinter();
}

QCoro::Task<std::optional<InstalledPrinter>> TsplWriter::findPrinter()
{
    const std::optional<PrinterRecord> record = PrinterRecord::read(PrinterRole::barcode.storedRecord());
    const std::optional<InstalledPrinter> stored = record ? record->installedPrinter() : std::nullopt;
    if (!stored)
        co_return std::nullopt;
    const QList<PrintSpooler::Queue> queues = co_await Platform::printSpooler().queues();
    for (const PrintSpooler::Queue &q : queues) {
        const InstalledPrinter listed = InstalledPrinter::fromQueue(q.name, q.address);
        // Both must match, and the entry returned is the one built from the current queue, not the
        // stored record.
        if (listed.address == stored->address && listed.id == stored->id)
            co_return listed;
    }
    co_return std::nullopt;
}

QCoro::Task<bool> TsplWriter::sendCommand(QString command)
{
    if (!m_printer) {
        AppConst::printLogString(QStringLiteral("label command not sent, no barcode printer: ") + command);
        co_return false;
    }
    const QString name = m_printer->name.value_or(m_printer->address.value_or(QString()));
    QByteArray bytes = command.toUtf8();
    bytes += "\r\n";
    const bool sent = co_await Platform::printSpooler().printRaw(name, bytes);
    if (!sent)
        AppConst::printLogString(QStringLiteral("label command failed: ") + command);
    co_return sent;
}

QString TsplWriter::quoted(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        // The two separators are named because Unicode does not class them as control characters.
        // A value of 5" Box comes out as 5\["] Box.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            out += QLatin1Char(' ');
        else if (c == QLatin1Char('"'))
            out += QLatin1String("\\[\"]");
        else
            out += c;
    }
    return out;
}

QString TsplWriter::textCommand(const QString &font, int horizontal, int vertical, const QString &text, int x, int y)
{
    // Concatenated, not arg(): a "%1" in a dish name must stay text.
    return QStringLiteral("TEXT ") + QString::number(x) + QStringLiteral(", ") + QString::number(y)
        + QStringLiteral(", \"") + font + QStringLiteral("\", 0, ") + QString::number(horizontal)
        + QStringLiteral(" , ") + QString::number(vertical) + QStringLiteral(", \"") + quoted(text)
        + QStringLiteral("\" ");
}
