#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>

// Pictures named by a web address (dish pictures, pictures in dialogs), over one shared network
// manager. Only http and https: any other address (a file path, a resource) gives no picture.
class QLabel;

class NetworkPicture
{
public:
    // The decoded picture, or a null image when the address is refused, the fetch fails or the
    // data is not a picture. The caller checks its own widget after the wait.
    static QCoro::Task<QImage> fetch(QString url);
    static bool allowedUrl(const QString &url);
    // The picture, filling the label at the given size; a failed load or a label gone by then
    // leaves it as it is.
    static QCoro::Task<void> fill(QPointer<QLabel> label, QString url, QSize size);
    // Off, every fetch answers a null image at once; the tests turn it off, having no network.
    static void setEnabled(bool enabled);
};
