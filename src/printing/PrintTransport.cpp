/*
 * Runs one print job from record text to finished back-end. print() reads the record, sets the
 * per-job state and picks runNetwork(), runBuffered() or runWithoutPrinter(). The layout they run
 * hands its primitives back to this object, and send() passes the encoded bytes to the open
 * connection or to m_buffer. The object can be destroyed while a coroutine is suspended, so a
 * QPointer taken beforehand is tested before members are touched again.
 */
#include "printing/PrintTransport.h"

#include "core/AppConst.h"
#include "platform/Platform.h"
#include "platform/PrintSpooler.h"
#include "platform/UsbTransport.h"
#include "printing/EscPosCommands.h"
#include "printing/NetworkPrinterClient.h"
#include "printing/PrinterRecord.h"

#include <exception>

namespace {

void transportLog(const QString &text)
{
    AppConst::printLogString(text);
}

} // namespace

PrintTransport::PrintTransport(Job job, QObject *context, QObject *parent)
    : QObject(parent)
    , m_job(job)
    , m_context(context)
    , m_paperSize(job == Job::Bill ? QStringLiteral("78mm") : QStringLiteral("79mm"))
    , m_format(context)
    , m_connectTimeoutMs(NetworkPrinterClient::defaultConnectTimeoutMs)
    , m_deadlineMs(NetworkPrinterClient::defaultDeadlineMs)
{ }

PrintTransport::~PrintTransport() = default;

QCoro::Task<bool> PrintTransport::print(QString recordText, Layout layout)
{
    // A second job started while the first is suspended would reset the connection, generator and
    // buffer that the first still uses.
    if (m_busy) {
        transportLog(QStringLiteral("printer job already running on this job object"));
        co_return false;
    }
    QString why;
    const std::optional<PrinterRecord> record = PrinterRecord::read(recordText, &why);
    if (!record) {
        transportLog(QStringLiteral("printer record not read: ") + why);
        QPointer<PrintTransport> self(this);
        m_busy = true;
        co_await runWithoutPrinter(std::move(layout));
        if (self)
            m_busy = false;
        co_return false;
    }
    const QString &type = record->deviceType;
    // Returns before m_busy is set and without running the layout, even when
    // setLayoutWithoutPrinter() is on.
    if (m_job == Job::Label && type != PrinterRecord::network && type != PrinterRecord::installed) {
        transportLog(QStringLiteral("label printer of device type %1 prints nothing").arg(type));
        co_return false;
    }

    m_paperSize = record->papersize;
    if (m_job == Job::Bill)
        m_narrow = m_paperSize == QLatin1String("58mm");
    // Any size but "58mm" counts as 80 mm paper: a record with "78mm" gives mm80, while
    // m_paperSize keeps its text.
    m_paper = m_paperSize == QLatin1String("58mm") ? EscPosGenerator::Paper::mm58 : EscPosGenerator::Paper::mm80;
    // An open connection left from the last job would win over the new generator in sink() and
    // send().
    m_network.reset();
    m_generator.reset();
    m_buffer = QByteArray();

    QPointer<PrintTransport> self(this);
    m_busy = true;
    bool printed = false;
    if (type == PrinterRecord::network) {
        printed = co_await runNetwork(*record, std::move(layout));
    } else if (type == PrinterRecord::usb || type == PrinterRecord::installed) {
        printed = co_await runBuffered(*record, std::move(layout));
    } else if (type == PrinterRecord::bluetooth) {
        transportLog(QStringLiteral("Bluetooth printers are not available on this system"));
        // Needed because runWithoutPrinter() may return at once: the formatter still gets the new
        // paper size and old image rows are cleared.
        prepareLayout();
        co_await runWithoutPrinter(std::move(layout));
    } else {
        transportLog(QStringLiteral("no printer of device type ") + type);
        co_await runWithoutPrinter(std::move(layout));
    }
    if (self)
        m_busy = false;
    co_return printed;
}

QCoro::Task<bool> PrintTransport::runNetwork(const PrinterRecord &record, Layout layout)
{
    m_padded = true;
    m_network = std::make_unique<NetworkPrinterClient>(m_paper, *EscPosGenerator::Profile::load());
    // The destructor frees the client along with m_network, so this pointer is used again only
    // after self has been tested.
    NetworkPrinterClient *client = m_network.get();
    QPointer<PrintTransport> self(this);
    if (!co_await client->connectTo(record.ip, record.portNumber(), m_connectTimeoutMs, m_deadlineMs)) {
        if (!self)
            co_return false;
        m_network.reset();
        co_await runWithoutPrinter(std::move(layout));
        co_return false;
    }
    if (!self)
        co_return false;
    co_await runLayout(std::move(layout));
    if (!self)
        co_return false;
    // Also reached when the layout threw, since runLayout() catches std::exception; such a job can
    // still return true.
    const bool sent = co_await client->finish();
    co_return sent && !self.isNull();
}

QCoro::Task<bool> PrintTransport::runBuffered(const PrinterRecord &record, Layout layout)
{
    const bool usb = record.deviceType == PrinterRecord::usb;
    // The bill lays out raw USB output in columns, the KOT in padded text.
    m_padded = usb && m_job != Job::Bill;
    // Only an installed printer on a KOT or label job gets 10; a USB KOT and an installed bill
    // both get 5.
    const int spacing = !usb && m_job != Job::Bill ? 10 : 5;
    m_generator.emplace(m_paper, *EscPosGenerator::Profile::load(), spacing);
    QPointer<PrintTransport> self(this);
    co_await runLayout(std::move(layout));
    if (!self)
        co_return false;
    // The local copy keeps the bytes alive if the object goes away during sending. No member is
    // used after this line, so self is not tested again.
    const QByteArray bytes = m_buffer;
    if (usb) {
        // read() has already decoded this same text as a USB device, so the optional holds a value
        // and both ids fit into 16 bits.
        const std::optional<UsbPrinterDevice> device = record.usbDevice();
        const UsbTransport::Result sent
            = co_await Platform::usbTransport().send(quint16(device->vendorId), quint16(device->productId), bytes);
        co_return sent == UsbTransport::Result::Sent;
    }
    const std::optional<InstalledPrinter> target = record.installedPrinter();
    const QString name = target->name.value_or(target->address.value_or(QString()));
    if (name.isEmpty()) {
        transportLog(QStringLiteral("installed printer without a name"));
        co_return false;
    }
    co_return co_await Platform::printSpooler().printRaw(name, bytes);
}

void PrintTransport::prepareLayout()
{
    m_format = PrintFormat(m_context);
    m_format.setPaperSize(m_paperSize);
    // Overrides the choice made in runBuffered(): a USB bill on "58mm" keeps m_padded false, on
    // "80mm" it turns true.
    if (m_paperSize == QLatin1String("80mm") || m_paperSize == QLatin1String("79mm"))
        m_padded = true;
    m_imageRows.clear();
}

QCoro::Task<void> PrintTransport::runLayout(Layout layout)
{
    prepareLayout();
    if (!layout)
        co_return;
    // What the layout produced before a failure still goes out, and the back-end still closes.
    try {
        co_await layout(*this);
    } catch (const std::exception &e) {
        transportLog(QStringLiteral("printer error ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> PrintTransport::runWithoutPrinter(Layout layout)
{
    if (!m_layoutWithoutPrinter)
        co_return;
    m_network.reset();
    m_generator.reset();
    co_await runLayout(std::move(layout));
}

bool PrintTransport::printerOpen() const
{
    return (m_network && m_network->isOpen()) || m_generator.has_value();
}

int PrintTransport::lineChars() const
{
    return (m_paper == EscPosGenerator::Paper::mm58 ? EscPos::paper58Dots : EscPos::paper80Dots) / EscPos::charDots;
}

PrintTransport::Sink PrintTransport::sink() const
{
    if (m_imageMode)
        return Sink::ImageRows;
    if (m_network && m_network->isOpen())
        return Sink::Network;
    if (m_generator)
        return Sink::Buffer;
    return Sink::None;
}

EscPosGenerator *PrintTransport::printerGenerator()
{
    // Tested in the same order as in send(), so bytes are encoded by the generator of the sink
    // that receives them. A network job has no m_generator, so once its connection closes the
    // remaining primitives are dropped.
    if (m_network && m_network->isOpen())
        return &m_network->generator();
    if (m_generator)
        return &*m_generator;
    return nullptr;
}

void PrintTransport::send(const QByteArray &bytes)
{
    if (m_network && m_network->isOpen())
        m_network->write(bytes);
    else if (m_generator)
        m_buffer += bytes;
}
