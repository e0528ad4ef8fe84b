#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Fetches a ledger PDF whose address the service sent. The address only names where to fetch from:
// http and https only, and the file keeps just the address's last path segment, when that is a
// plain name, with ".pdf" added when it lacks it, written whole into the downloads folder of the
// application-support directory (never over the terminal's own files there).
class LedgerDownload
{
public:
    struct Result {
        bool saved = false;
        QString text; // the file's path when saved, else what went wrong
    };

    // The downloads folder; made when missing.
    static QString folder();
    // The file name an address is saved under; empty when the address is refused.
    static QString fileNameFor(const QString &url);
    // GET the address and save the body. Every outcome is logged; nothing is shown.
    static QCoro::Task<Result> downloadFile(QString url);
};
