#pragma once

#include "core/PrintFormat.h"
#include "printing/EscPosGenerator.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class NetworkPrinterClient;
struct PrinterRecord;

// The output of one print job object (bill, KOT or label): reads the printer record, opens the
// back-end its device type names, lets the layout emit primitives into the sink that applies,
// then finishes the back-end. One object prints any number of jobs, one after the other; each
// starts with a new connection, generator and buffer.
//
// Sinks, the first that applies: image rows in image mode (text rows only), the network
// printer's connection, the byte buffer of the command generator (raw USB and the spooler, sent
// whole at the end); otherwise a primitive is dropped. Bluetooth printers exist only on mobile
// builds: here a record of that type prints nothing.
class PrintTransport : public QObject
{
    Q_OBJECT
public:
    enum class Job { Bill, Kot, Label };
    enum class Sink { ImageRows, Network, Buffer, None };
    using Style = EscPosGenerator::Style;
    using Column = EscPosGenerator::Column;
    // The job's rows; it emits primitives into the transport it is given.
    using Layout = std::function<QCoro::Task<void>(PrintTransport &)>;
    // Renders the image rows of an image-mode job at the paper size; the picture file or none.
    using ImageRenderer = std::function<QCoro::Task<std::optional<QString>>(QString, QList<PrintFormat::Row>)>;

    // `context` is the screen the job prints for (may be null); the formatter gets it.
    explicit PrintTransport(Job job, QObject *context = nullptr, QObject *parent = nullptr);
    ~PrintTransport() override;

    // Job start, the back-end, the layout and the back-end's finish. False, logged, when nothing
    // reached a printer: an unreadable record, a device type without a back-end here, a printer
    // that could not be reached or failed, or a job already running on this object. Make the
    // layout a named local before `co_await print(...)`: GCC 12 destroys the captures of a
    // lambda written inside the co_await twice.
    QCoro::Task<bool> print(QString record, Layout layout);

    Job job() const { return m_job; }
    void setImageMode(bool on) { m_imageMode = on; }
    bool imageMode() const { return m_imageMode; }
    QString paperSize() const { return m_paperSize; }
    // Bills lay out narrow paper their own way.
    bool isNarrow() const { return m_narrow; }
    // On: single texts are padded with spaces and label/value pairs go as one padded line; off:
    // they go as column rows.
    bool paddedText() const { return m_padded; }
    // The formatter of the running layout.
    PrintFormat &format() { return m_format; }
    // What one line of the paper holds at normal size, which on narrow paper is more than the
    // formatter pads to.
    int lineChars() const;
    const QList<PrintFormat::Row> &imageRows() const { return m_imageRows; }
    Sink sink() const;
    // The command generator's bytes of the job so far.
    const QByteArray &buffer() const { return m_buffer; }

    // Waiting limits of network printers; a job that has not finished by the deadline fails.
    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms; }
    void setJobDeadlineMs(int ms) { m_deadlineMs = ms; }
    // On: a job whose printer did not open (or whose record did not read) still runs its layout,
    // into no sink, so what the layout records besides the paper is not lost with the printer.
    void setLayoutWithoutPrinter(bool on) { m_layoutWithoutPrinter = on; }
    // A printer took the connection, or the job writes into the generator's buffer.
    bool printerOpen() const;

    // Primitives of the layout.
    void text(const QString &text, const Style &style = {});
    // False when the widths do not sum to 12 (nothing is sent).
    bool row(const QList<Column> &columns);
    void rule();
    void addImageRow(const PrintFormat::Row &row);
    // Not image rows: feeds, the cut, pictures, pulses and the style preset go to the printer in
    // image mode too.
    void feed(int lines);
    void cut();
    void image(const QImage &picture);
    void pulse(EscPos::Pin pin);
    void stylePreset(const Style &style);
    // The initialise command: the printer forgets its styles.
    void reset();

    // The common end of bills and report slips: the rendered picture in image mode, a feed and
    // the cut, then the drawer pulse unless `withPulse` is off.
    QCoro::Task<void> finishBill(ImageRenderer render, bool withPulse = true);
    // The image rows rendered and sent as one picture; nothing when the render gives none.
    QCoro::Task<void> printRendered(ImageRenderer render);
    // The cash-drawer pulse: pin 2 on a network printer, pin 5 then pin 2 into the buffer.
    void openDrawer();

private:
    QCoro::Task<bool> runNetwork(const PrinterRecord &record, Layout layout);
    QCoro::Task<bool> runBuffered(const PrinterRecord &record, Layout layout);
    QCoro::Task<void> runLayout(Layout layout);
    QCoro::Task<void> runWithoutPrinter(Layout layout);
    void prepareLayout();
    // The generator of the open printer sink, if any.
    EscPosGenerator *printerGenerator();
    void send(const QByteArray &bytes);

    Job m_job;
    QPointer<QObject> m_context;
    QString m_paperSize;
    EscPosGenerator::Paper m_paper = EscPosGenerator::Paper::mm80;
    bool m_narrow = false;
    bool m_padded = true;
    bool m_imageMode = false;
    bool m_busy = false;
    bool m_layoutWithoutPrinter = false;
    std::unique_ptr<NetworkPrinterClient> m_network;
    std::optional<EscPosGenerator> m_generator;
    QByteArray m_buffer;
    QList<PrintFormat::Row> m_imageRows;
    PrintFormat m_format;
    int m_connectTimeoutMs;
    int m_deadlineMs;
};
