// The demo printer: a network receipt printer on 127.0.0.1 for the terminal's demo run. Each job
// (one connection) is written as the text a printer would print, one file a job.
#include "EscPosDecoder.h"
#include "FakePrinter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {

QString demoPrinterOption(const QStringList &args, const QString &name, const QString &fallback = {})
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const quint16 port = quint16(demoPrinterOption(args, QStringLiteral("--port"), QStringLiteral("0")).toUInt());
    const QString portFile = demoPrinterOption(args, QStringLiteral("--port-file"));
    const QString jobsDir = demoPrinterOption(args, QStringLiteral("--jobs"), QStringLiteral("."));

    FakePrinter printer;
    if (!printer.start(QHostAddress::LocalHost, port)) {
        std::fprintf(stderr, "demo-printer: cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    QDir().mkpath(jobsDir);
    if (!portFile.isEmpty()) {
        QFile f(portFile);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QByteArray::number(printer.port()) + '\n');
    }
    std::printf("demo-printer: listening on 127.0.0.1:%u, jobs in %s\n", unsigned(printer.port()),
        qPrintable(QDir(jobsDir).absolutePath()));
    std::fflush(stdout);

    int count = 0;
    QObject::connect(&printer, &FakePrinter::jobEnded, &app, [&](const QByteArray &bytes) {
        const QString name = QStringLiteral("job-%1.txt").arg(++count, 4, 10, QLatin1Char('0'));
        QFile f(QDir(jobsDir).filePath(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(EscPosDecoder::decode(bytes).describe().toUtf8() + '\n');
        std::printf("demo-printer: %s, %lld bytes\n", qPrintable(name), static_cast<long long>(bytes.size()));
        std::fflush(stdout);
    });
    // Stopped by a signal: every job is already written.
    return app.exec();
}
