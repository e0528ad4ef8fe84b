/*
 * Builds addresses from the installation settings, writes log output and works out the days of
 * report periods. Logging takes two routes: printLog() goes through writeOut() to standard output,
 * while the other log methods use qDebug(), with bodies passing through LogMask first. The current
 * day and the device's identity come from Platform.
 */
#include "core/AppConst.h"

#include "core/InstallationSettings.h"
#include "core/LogMask.h"
#include "platform/Clock.h"
#include "platform/DeviceInfo.h"
#include "platform/Platform.h"

#include <QDate>
#include <QDebug>
#include <cstdio>

namespace {
// A logged body keeps its start, and a JSON body its end too: a reply of megabytes would
// otherwise be written whole, again at each request.
constexpr qsizetype BODY_LOG_HEAD = 2000;
constexpr qsizetype BODY_LOG_TAIL = 1000;

// The limit is the sum of both constants, but only the head is kept: 3000 characters are written
// whole, 3001 become the first 2000 and "... (3001 characters)".
void writeOut(const QString &text)
{
    // No line fills the console either: a long one keeps its start and tells its length.
    const QByteArray bytes = text.size() > BODY_LOG_HEAD + BODY_LOG_TAIL
        ? (text.left(BODY_LOG_HEAD) + QStringLiteral("... (%1 characters)").arg(text.size())).toUtf8()
        : text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    // Flushed per line, so the text is out even if the process ends abruptly afterwards.
    std::fflush(stdout);
}
} // namespace

QString AppConst::serverurl()
{
    // The path is joined without a separator, so backOfficeUrl has to end in a slash.
    return InstallationSettings::instance().backOfficeUrl + QStringLiteral("tavikorn/public/");
}

QString AppConst::apiUrl()
{
    return serverurl();
}

QString AppConst::restaurant_logo_url()
{
    return InstallationSettings::instance().backOfficeUrl + QStringLiteral("tavkuploads/uploads/");
}

QString AppConst::share()
{
    return QStringLiteral("Checkout this Amazing Cloud Based Point of Sale App! Download Tavikorn Now! ")
        + InstallationSettings::instance().storeLink;
}

void AppConst::printLog(const QVariant &value)
{
    // QVariant::toString() gives an empty text for a map or a general list, so containers are
    // written as JSON.
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        writeOut(JsonText::dump(JsonText::fromVariant(value)));
        return;
    default:
        writeOut(value.toString());
    }
}

void AppConst::printLog(const Json &value)
{
    // A JSON string is written bare, without the quotes and escapes a dump would add.
    writeOut(value.is_string() ? JsonText::text(value) : JsonText::dump(value));
}

void AppConst::printLogString(const QString &text)
{
    if (text.size() > BODY_LOG_HEAD) {
        qDebug().noquote() << text.left(BODY_LOG_HEAD) << QStringLiteral("... (%1 characters)").arg(text.size());
        return;
    }
    qDebug().noquote() << text;
}

void AppConst::printLogBody(const Json &body, qsizetype bodyBytes)
{
    qDebug().noquote() << LogMask::bodyLine(body, bodyBytes, BODY_LOG_HEAD, BODY_LOG_TAIL);
}

void AppConst::printLogList(const Json &first, qsizetype elements, qsizetype bodyBytes)
{
    // `first` is not looked at for an empty list.
    if (elements == 0) {
        qDebug().noquote() << QStringLiteral("[]");
        return;
    }
    const QString start = LogMask::bodyLine(first, bodyBytes, BODY_LOG_HEAD, 0);
    qDebug().noquote() << u'[' + start + QStringLiteral(", ... (%1 elements, %2 bytes)]").arg(elements).arg(bodyBytes);
}

QString AppConst::getDeviceId(bool isModel)
{
    const DeviceInfo &device = Platform::deviceInfo();
    return isModel ? device.model() : device.deviceId();
}

AppConst::Dates AppConst::getDates(const QString &duration)
{
    // The clock is read once, so both ends rest on the same day even around midnight.
    const QDate today = Platform::clock().now().date();
    QDate start = today;
    QDate end = today;
    if (duration == u"yesterday") {
        start = end = today.addDays(-1);
    } else if (duration == u"this_week") {
        // Monday is 1 and Sunday 7: the start is always a Sunday, a Sunday's own week ends before it.
        start = today.addDays(-today.dayOfWeek());
        // On Wednesday the 15th, three days back give Sunday the 12th, and the end is Saturday the
        // 18th, which may lie ahead of today. Sunday the 19th goes back seven days to the same
        // week.
        end = start.addDays(6);
    } else if (duration == u"this_month") {
        start = QDate(today.year(), today.month(), 1);
        // The day before the next month's first is the month's last, whatever its length: from 1
        // February it is the 28th or 29th.
        end = start.addMonths(1).addDays(-1);
    } else if (duration == u"last_month") {
        // Stepping back from the first also crosses the year: in January the start is 1 December
        // of the year before.
        start = QDate(today.year(), today.month(), 1).addMonths(-1);
        end = start.addMonths(1).addDays(-1);
    }
    const QString format = QStringLiteral("yyyy-MM-dd");
    return {start.toString(format), end.toString(format), duration};
}
