#pragma once

#include "printing/PrinterRecord.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

// The TSPL label writer of the barcode printer: an installed printer of the spooler, found again
// by the stored barcode printer record.
class BarcodePrintKOT : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Finds the stored barcode printer among those the spooler lists; it stays unset when no
    // record is stored, the spooler lists none, or none has the stored address and id.
    QCoro::Task<void> init();
    // The printer init() found.
    const std::optional<InstalledPrinter> &printer() const { return m_printer; }

    // The test of the setup screen: says so when no printer was found, and sends nothing.
    void demoData();

private:
    std::optional<InstalledPrinter> m_printer;
};
