#include "printing/BarcodePrintKOT.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "platform/Platform.h"
#include "platform/PrintSpooler.h"

#include <QPointer>

QCoro::Task<void> BarcodePrintKOT::init()
{
    m_printer.reset();
    const std::optional<PrinterRecord> record = PrinterRecord::read(PrinterRole::barcode.storedRecord());
    const std::optional<InstalledPrinter> stored = record ? record->installedPrinter() : std::nullopt;
    if (!stored)
        co_return;
    QPointer<BarcodePrintKOT> self(this);
    const QList<PrintSpooler::Queue> queues = co_await Platform::printSpooler().queues();
    if (!self)
        co_return;
    for (const PrintSpooler::Queue &q : queues) {
        const InstalledPrinter listed = InstalledPrinter::fromQueue(q.name, q.address);
        if (listed.address == stored->address && listed.id == stored->id) {
            m_printer = listed;
            co_return;
        }
    }
}

void BarcodePrintKOT::demoData()
{
    if (!m_printer)
        ApiResponse::showMsg(tr_("select_installed_printer"));
}
