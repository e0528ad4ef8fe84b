#pragma once

#include "BillFixtures.h"
#include "EscPosDecoder.h"
#include "FakePrinter.h"
#include "PlatformFakes.h"
#include "PrinterFixtures.h"
#include "RecordingUiHook.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "printing/OtherPrintReceipt.h"

#include <QTest>
#include <memory>

// A test's cash printer: the outlet's settings, a network printer on loopback or the fake
// spooler as the cash printer, and a print by job id that gives back the bytes the printer took.
class CashPrintFixture
{
public:
    CashPrintFixture()
        : env(std::make_unique<TestEnv>())
        , printer(std::make_unique<FakePrinter>())
        , provider(std::make_unique<PlaceOrderProvider>())
    {
        printer->start();
        BillFixtures::saveOutlet();
        provider->getConfig();
    }

    // deviceType "1" the network printer, "3" raw USB, "4" the spooler.
    void useCashPrinter(const QString &deviceType, const QString &paper = QStringLiteral("80mm"))
    {
        m_deviceType = deviceType;
        QString record;
        if (deviceType == QLatin1String("1"))
            record = PrinterFixtures::networkRecord(*printer, paper);
        else if (deviceType == QLatin1String("3"))
            record = PrinterFixtures::usbRecord(paper);
        else
            record = PrinterFixtures::installedRecord(paper);
        KeyConst::saveString(QStringLiteral("cash_printer_info"), record);
    }

    static void set(const char *key, bool on) { KeyConst::saveVal(QString::fromLatin1(key), on); }
    static void setText(const char *key, const QString &text) { KeyConst::saveString(QString::fromLatin1(key), text); }

    int jobsTaken() const { return int(printer->jobs().size() + env->spooler->jobs.size() + env->usb->jobs.size()); }

    // One print of a job made now (so it reads the settings as they stand); the bytes of the
    // printer's last job, without the initialise command of network printers.
    QByteArray print(const QString &jobId, OtherPrintReceipt::PrintRequest request = {})
    {
        OtherPrintReceipt job(nullptr, *provider, jobId);
        return print(job, std::move(request));
    }

    QByteArray print(OtherPrintReceipt &job, OtherPrintReceipt::PrintRequest request)
    {
        const int before = jobsTaken();
        runTask(job.createOtherReceiptData(std::move(request)));
        if (m_deviceType == QLatin1String("1")) {
            if (!QTest::qWaitFor([&] { return jobsTaken() > before; }))
                return {};
            const QByteArray bytes = printer->jobs().last();
            return bytes.startsWith(QByteArray::fromHex("1b40")) ? bytes.mid(2) : bytes;
        }
        if (jobsTaken() == before)
            return {};
        return m_deviceType == QLatin1String("3") ? env->usb->jobs.last().data : env->spooler->jobs.last().data;
    }

    // The printed lines of a print, as the decoder reads them.
    QStringList lines(const QString &jobId, OtherPrintReceipt::PrintRequest request = {})
    {
        return EscPosDecoder::decode(print(jobId, std::move(request))).lines();
    }

    // What a printer took, one entry a printed line or command: a line's text with its runs of
    // blanks made one (a rule of "-" as "-"), "[picture]", "[feed n]", "[cut]", "[pin n]".
    struct Printed {
        QString text; // as the printer lays it out, for "=" entries of a block
        QString simple;
    };
    static QList<Printed> printed(const QByteArray &bytes)
    {
        QList<Printed> out;
        for (const EscPosDecoder::Event &e : EscPosDecoder::decode(bytes).events) {
            switch (e.kind) {
            case EscPosDecoder::Kind::Text: {
                const QString simple = e.text.simplified();
                const bool rule = !simple.isEmpty() && simple.count(u'-') == simple.size() && simple.size() > 20;
                out.append({e.text, rule ? QStringLiteral("-") : simple});
                break;
            }
            case EscPosDecoder::Kind::Picture:
                out.append({{}, QStringLiteral("[picture]")});
                break;
            case EscPosDecoder::Kind::Feed:
                out.append({{}, QStringLiteral("[feed %1]").arg(e.value)});
                break;
            case EscPosDecoder::Kind::Cut:
                out.append({{}, QStringLiteral("[cut]")});
                break;
            case EscPosDecoder::Kind::Pulse:
                out.append({{}, QStringLiteral("[pin %1]").arg(e.value)});
                break;
            default:
                break;
            }
        }
        return out;
    }

    // Whether the entries follow one another somewhere in what was printed; "..." stands for
    // any rows in between. An entry is compared with the simple form, or, written "=text", with
    // the line as laid out.
    static bool hasBlock(const QList<Printed> &rows, const QStringList &block)
    {
        const auto matches = [](const Printed &row, const QString &entry) {
            return entry.startsWith(u'=') ? row.text == entry.mid(1) : row.simple == entry;
        };
        QList<QStringList> runs {{}};
        for (const QString &entry : block) {
            if (entry == QLatin1String("..."))
                runs.append(QStringList {});
            else
                runs.last().append(entry);
        }
        qsizetype from = 0;
        for (const QStringList &run : std::as_const(runs)) {
            bool found = false;
            for (qsizetype start = from; !found && start + run.size() <= rows.size(); ++start) {
                qsizetype i = 0;
                while (i < run.size() && matches(rows[start + i], run[i]))
                    ++i;
                if (i == run.size()) {
                    found = true;
                    from = start + run.size();
                }
            }
            if (!found)
                return false;
        }
        return true;
    }

    // "" when the rows hold the block and no row holds one of the absent texts; otherwise what
    // went wrong and all that was printed.
    static QString mismatch(const QList<Printed> &rows, const QStringList &block, const QStringList &absent = {})
    {
        QStringList out;
        for (const Printed &r : rows)
            out << r.simple;
        const QString all = out.join(u'\n');
        if (!hasBlock(rows, block))
            return QStringLiteral("block not printed in:\n") + all;
        for (const QString &text : absent)
            for (const Printed &r : rows)
                if (r.simple.contains(text))
                    return QStringLiteral("printed \"%1\" in:\n").arg(text) + all;
        return QString();
    }

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakePrinter> printer;
    std::unique_ptr<PlaceOrderProvider> provider;
    RecordingUiHook ui;

private:
    QString m_deviceType = QStringLiteral("1");
};
