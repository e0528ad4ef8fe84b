#pragma once

#include "printing/PrinterRecord.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// Label commands for the barcode printer: each command is UTF-8 text ending in CR LF, handed to
// the spooler as one raw job. The printer is found again by the stored barcode printer record.
class TsplWriter
{
public:
    // Finds the stored barcode printer among those the spooler lists; it stays unset when no
    // record is stored, the spooler lists none, or none has the stored address and id.
    QCoro::Task<void> open();
    // The same search without an owner to write to, for owners that may be gone when the
    // spooler answers.
    static QCoro::Task<std::optional<InstalledPrinter>> findPrinter();
    void setPrinter(std::optional<InstalledPrinter> printer) { m_printer = std::move(printer); }
    bool isOpen() const { return m_printer.has_value(); }
    const std::optional<InstalledPrinter> &printer() const { return m_printer; }

    // One raw job of the command and its CR LF. A failure (also with no printer) is logged; the
    // caller goes on with the next command. False when the job was not handed over.
    QCoro::Task<bool> sendCommand(QString command);

    // A value for between double quotes: a CR or LF would end the command and let the rest run
    // as commands of its own, so every control character becomes a blank; a double quote is
    // written as the language's escape for it.
    static QString quoted(const QString &value);
    // TEXT x, y, "font", 0, h , v, "text" with the value quoted.
    static QString textCommand(const QString &font, int horizontal, int vertical, const QString &text, int x, int y);

private:
    std::optional<InstalledPrinter> m_printer;
};
