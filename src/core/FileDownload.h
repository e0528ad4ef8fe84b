#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QUrl;

// The one plain file download of the terminal: a GET of an http or https address, the body
// written to the target as it arrives (beside it, renamed over it once whole), so a reader never
// sees half a file and memory does not grow with the file.
namespace FileDownload {

struct Result {
    bool saved = false;
    int status = 0; // the HTTP status; 0 when no answer came
    QString error;  // what went wrong, empty when saved
};

// http or https with a host; anything else is never fetched.
bool fetchable(const QUrl &url);
// Saved only for a 200 answer with a body, fully received and written.
QCoro::Task<Result> save(QString url, QString target);

} // namespace FileDownload
