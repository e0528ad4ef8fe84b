/*
 * Manages print queues by running the lpadmin command and reads their jobs through the CUPS
 * library, both against the daemon whose address is read from a state file on each call.
 */
#include "CupsFixture.h"

#include <QFile>
#include <QProcess>
#include <QUuid>
#include <cups/cups.h>

namespace CupsFixture {

QString server()
{
    const QString state = qEnvironmentVariable("TAVIKORN_CUPSD");
    if (state.isEmpty())
        return {};
    QFile f(state + QStringLiteral("/server"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

static bool lpadmin(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("lpadmin"), QStringList {QStringLiteral("-h"), server()} + arguments);
    // A program that cannot start, crashes, exits non-zero or takes over 30 seconds counts as
    // failed.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning().noquote() << "lpadmin failed:" << p.readAllStandardError();
        return false;
    }
    return true;
}

bool addRawQueue(const QString &queue, quint16 port, const QString &description)
{
    // -E must follow -p: there it enables the queue and accepts jobs, while before it would ask
    // for encryption.
    QStringList args {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
        QStringLiteral("socket://127.0.0.1:%1").arg(port), QStringLiteral("-m"), QStringLiteral("raw")};
    if (!description.isEmpty())
        args << QStringLiteral("-D") << description;
    return lpadmin(args);
}

bool removeQueue(const QString &queue)
{
    return lpadmin({QStringLiteral("-x"), queue});
}

QList<Job> jobs(const QString &queue)
{
    QList<Job> out;
    const QString address = server();
    const int colon = int(address.lastIndexOf(u':'));
    http_t *http = httpConnect2(address.left(colon).toUtf8().constData(), address.mid(colon + 1).toInt(), nullptr,
        AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 10000, nullptr);
    if (!http)
        return out;
    cups_job_t *list = nullptr;
    const int n = cupsGetJobs2(http, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    // A failed query returns -1 and adds nothing. Cancelled and aborted jobs are listed with
    // completed false.
    for (int i = 0; i < n; ++i)
        out.append({list[i].id, QString::fromUtf8(list[i].title), QString::fromUtf8(list[i].format),
            list[i].state == IPP_JSTATE_COMPLETED});
    cupsFreeJobs(n, list);
    httpClose(http);
    return out;
}

QString uniqueQueue(const QString &stem)
{
    // Id128 is plain hex without braces or dashes, so the suffix suits a queue name.
    return stem + u'_' + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace CupsFixture
