#include "platform/PrintSpooler.h"

#include "core/AppConst.h"
#include "platform/WorkerThread.h"

#include <QCoro/QCoroFuture>
#include <QStringList>
#include <cups/cups.h>
#include <memory>

namespace {

// Seconds a call may wait for the server before it fails.
constexpr int SPOOLER_TIMEOUT_S = 30;

struct SpoolerServer {
    QByteArray host;
    int port = 0;
};

SpoolerServer spoolerServer(const QString &server)
{
    if (server.isEmpty())
        return {QByteArray(cupsServer()), ippPort()};
    const int colon = int(server.lastIndexOf(u':'));
    if (server.startsWith(u'/') || colon < 0)
        return {server.toUtf8(), ippPort()};
    return {server.left(colon).toUtf8(), server.mid(colon + 1).toInt()};
}

struct SpoolerHttpClose {
    void operator()(http_t *http) const { httpClose(http); }
};
using SpoolerHttp = std::unique_ptr<http_t, SpoolerHttpClose>;

SpoolerHttp spoolerConnect(const SpoolerServer &server)
{
    http_t *http = httpConnect2(server.host.constData(), server.port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED,
        1, SPOOLER_TIMEOUT_S * 1000, nullptr);
    if (http)
        httpSetTimeout(http, SPOOLER_TIMEOUT_S, nullptr, nullptr);
    return SpoolerHttp(http);
}

struct SpoolerQueueList {
    QList<PrintSpooler::Queue> queues;
    QString error;
};

SpoolerQueueList spoolerQueues(http_t *http)
{
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char *const wanted[] = {"printer-name", "printer-info"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t *response = cupsDoRequest(http, request, "/");
    SpoolerQueueList out;
    if (!response || ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
        // A server without printers answers "not found".
        if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
            out.error = QString::fromUtf8(cupsLastErrorString());
        ippDelete(response);
        return out;
    }
    ipp_attribute_t *attr = ippFirstAttribute(response);
    while (attr) {
        while (attr && ippGetGroupTag(attr) != IPP_TAG_PRINTER)
            attr = ippNextAttribute(response);
        QString name;
        QString info;
        for (; attr && ippGetGroupTag(attr) == IPP_TAG_PRINTER; attr = ippNextAttribute(response)) {
            const char *key = ippGetName(attr);
            const char *value = ippGetString(attr, 0, nullptr);
            if (!key || !value)
                continue;
            if (qstrcmp(key, "printer-name") == 0)
                name = QString::fromUtf8(value);
            else if (qstrcmp(key, "printer-info") == 0)
                info = QString::fromUtf8(value);
        }
        if (!name.isEmpty())
            out.queues.append({info.isEmpty() ? name : info, name});
    }
    ippDelete(response);
    return out;
}

// Create-Job on the connection given: the library's own helper looks the printer up on the
// system's default server instead.
int spoolerCreateJob(http_t *http, const QByteArray &queue, const QByteArray &title)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
        queue.constData());
    ipp_t *request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
    const QByteArray resource = "/printers/" + queue;
    ipp_t *response = cupsDoRequest(http, request, resource.constData());
    ipp_attribute_t *id = response ? ippFindAttribute(response, "job-id", IPP_TAG_INTEGER) : nullptr;
    const int job
        = (response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING && id) ? ippGetInteger(id, 0) : 0;
    ippDelete(response);
    return job;
}

WorkerThread::Outcome spoolRaw(const SpoolerServer &server, const QString &printer, const QByteArray &data)
{
    WorkerThread::Outcome out;
    SpoolerHttp http = spoolerConnect(server);
    if (!http) {
        out.log << QStringLiteral("print spooler not reachable: ") + QString::fromUtf8(server.host);
        return out;
    }
    const SpoolerQueueList list = spoolerQueues(http.get());
    QString queue;
    for (const PrintSpooler::Queue &q : list.queues)
        if (q.name == printer && queue.isEmpty())
            queue = q.address;
    for (const PrintSpooler::Queue &q : list.queues)
        if (q.address == printer && queue.isEmpty())
            queue = q.address;
    if (queue.isEmpty()) {
        out.log << QStringLiteral("print spooler has no printer ") + printer + u' ' + list.error;
        return out;
    }
    const QByteArray name = queue.toUtf8();
    const QByteArray title = PrintSpooler::documentName.toUtf8();
    const int job = spoolerCreateJob(http.get(), name, title);
    if (job == 0) {
        out.log << QStringLiteral("print spooler job not created: ") + QString::fromUtf8(cupsLastErrorString());
        return out;
    }
    if (cupsStartDocument(http.get(), name.constData(), job, title.constData(), CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        out.log << QStringLiteral("print spooler document not started: ") + QString::fromUtf8(cupsLastErrorString());
        return out;
    }
    bool written = true;
    if (!data.isEmpty())
        written = cupsWriteRequestData(http.get(), data.constData(), size_t(data.size())) == HTTP_STATUS_CONTINUE;
    const ipp_status_t finished = cupsFinishDocument(http.get(), name.constData());
    out.ok = written && finished <= IPP_STATUS_OK_CONFLICTING;
    if (!out.ok)
        out.log << QStringLiteral("print spooler job failed: ") + QString::fromUtf8(cupsLastErrorString());
    return out;
}

} // namespace

PrintSpooler::~PrintSpooler() = default;

DesktopPrintSpooler::DesktopPrintSpooler(QString server)
    : m_server(std::move(server))
{ }

QCoro::Task<QList<PrintSpooler::Queue>> DesktopPrintSpooler::queues()
{
    const SpoolerServer server = spoolerServer(m_server);
    QFuture<SpoolerQueueList> listing = WorkerThread::start([server] {
        SpoolerHttp http = spoolerConnect(server);
        if (!http)
            return SpoolerQueueList {{}, QStringLiteral("not reachable")};
        return spoolerQueues(http.get());
    });
    const SpoolerQueueList list = co_await listing;
    if (!list.error.isEmpty())
        AppConst::printLogString(QStringLiteral("print spooler: ") + list.error);
    co_return list.queues;
}

QCoro::Task<bool> DesktopPrintSpooler::printRaw(QString printer, QByteArray data)
{
    const SpoolerServer server = spoolerServer(m_server);
    QFuture<WorkerThread::Outcome> job
        = WorkerThread::start([server, printer, data] { return spoolRaw(server, printer, data); });
    const WorkerThread::Outcome outcome = co_await job;
    co_return WorkerThread::reported(outcome);
}
