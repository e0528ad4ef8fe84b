/*
 * Turns a ledger address into a file name, fetches the body under that name and reports the
 * outcome as text. downloadFile asks fileNameFor first, so a refused address ends before a request
 * is made. The transfer's result is then sorted in order: no status, a status other than 200, a
 * body that was not saved, success. Each ending goes through ledgerOutcome, which logs the text
 * and builds the Result.
 */
#include "customers/LedgerDownload.h"

#include "core/AppConst.h"
#include "core/AppPaths.h"
#include "core/FileDownload.h"
#include "core/OutletHelper.h"

#include <QDir>
#include <QUrl>

namespace {

LedgerDownload::Result ledgerOutcome(bool saved, const QString &text)
{
    AppConst::printLogString(QStringLiteral("downloadFile: ") + text);
    return {saved, text};
}

} // namespace

QString LedgerDownload::folder()
{
    const QString dir = QDir(AppPaths::dataDir()).filePath(QStringLiteral("downloads"));
    QDir().mkpath(dir);
    return dir;
}

QString LedgerDownload::fileNameFor(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!FileDownload::fetchable(parsed))
        return {};
    // The last segment as sent, then decoded, so an encoded "..", slash or backslash is seen for
    // what it is.
    const QString path = parsed.path(QUrl::FullyEncoded);
    QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toUtf8());
    // The test runs on the decoded name: "..%2Fx.pdf" arrives here as "../x.pdf", and "%00" as a
    // NUL character.
    if (!OutletHelper::isPlainFileName(name) || name.contains(QChar(0)))
        return {};
    // Case is ignored: "a.PDF" stays as it is, "a" becomes "a.pdf" and "a.txt" becomes
    // "a.txt.pdf".
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return name;
}

QCoro::Task<LedgerDownload::Result> LedgerDownload::downloadFile(QString url)
{
    const QString name = fileNameFor(url);
    if (name.isEmpty())
        co_return ledgerOutcome(false, QStringLiteral("Can not fetch url: refused address ") + url);
    const QString path = QDir(folder()).filePath(name);
    const FileDownload::Result result = co_await FileDownload::save(url, path);
    if (result.status == 0)
        co_return ledgerOutcome(false, QStringLiteral("Can not fetch url"));
    if (result.status != 200)
        co_return ledgerOutcome(false, QStringLiteral("Error code: ") + QString::number(result.status));
    if (!result.saved)
        co_return ledgerOutcome(false, QStringLiteral("Can not fetch url: ") + result.error);
    co_return ledgerOutcome(true, path);
}
