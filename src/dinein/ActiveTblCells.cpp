#include "dinein/ActiveTblCells.h"

#include "core/AppLocalizations.h"
#include "core/OutletHelper.h"

namespace {

bool activeTblFilled(const OptText &text)
{
    return text && !text->isEmpty();
}

} // namespace

ActiveTblCells ActiveTblCells::of(
    const ActiveTablePojo &record, bool sitting, const ActiveTblActions &actions, bool dineinView, const QDateTime &now)
{
    ActiveTblCells c;
    c.deepOrangeFrame = record.receiptCount.value_or(0) >= 1;
    c.sitting = sitting;
    c.title = sitting ? record.sitting.value_or(QString()) : record.tableName;
    c.showPin = activeTblFilled(record.pin);
    c.showPeople = activeTblFilled(record.people) && *record.people != QLatin1String("0");
    c.showStaff = activeTblFilled(record.staffName);
    c.elapsed = elapsedText(record.startTime, now);
    if (activeTblFilled(record.sitting) && (activeTblFilled(record.custName) || activeTblFilled(record.custPhone)))
        c.guestLine = record.custName.value_or(QString()) + QLatin1Char(' ') + record.custPhone.value_or(QString());
    c.dividerUnderTop = !sitting;

    c.accept = actions.accept;
    if (!sitting) {
        if (activeTblFilled(record.mergedTables)) {
            c.mergedTable = true;
            c.mergedNames = *record.mergedTables;
        } else {
            c.merge = !dineinView;
            c.change = true;
        }
    }
    c.pay = actions.pay;
    c.split = actions.split;

    if (record.statusCounts)
        c.statusCells = sl(*record.statusCounts);
    c.pendingLine = record.pendingCount > 0;
    c.progress = c.pendingLine || !c.statusCells.isEmpty();
    return c;
}

QList<ActiveTblCells::StatusCell> ActiveTblCells::sl(const QList<QVariantMap> &statusCounts)
{
    static const QString served = QStringLiteral("2");
    QList<StatusCell> out;
    std::optional<StatusCell> servedCell;
    for (const QVariantMap &entry : statusCounts) {
        const QString status = entry.value(QStringLiteral("status")).toString();
        const QString cnt = entry.value(QStringLiteral("cnt")).toString();
        if (status == served)
            servedCell = StatusCell {status, tr_("btn_served") + QLatin1Char(':') + cnt};
        else
            out << StatusCell {status, OutletHelper::getItemStatusTxt(status) + QLatin1Char(':') + cnt};
    }
    if (servedCell)
        out << *servedCell;
    return out;
}

QString ActiveTblCells::elapsedText(const OptText &startTime, const QDateTime &now)
{
    if (!startTime)
        return {};
    const QDateTime start = QDateTime::fromString(*startTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!start.isValid())
        return {};
    const qint64 seconds = start.secsTo(now);
    const bool future = seconds < 0;
    const qint64 s = future ? -seconds : seconds;
    const qint64 minutes = s / 60, hours = minutes / 60, days = hours / 24;
    QString amount;
    if (s < 45)
        amount = QStringLiteral("a moment");
    else if (s < 90)
        amount = QStringLiteral("a minute");
    else if (minutes < 45)
        amount = QStringLiteral("%1 minutes").arg(minutes);
    else if (minutes < 90)
        amount = QStringLiteral("about an hour");
    else if (hours < 24)
        amount = QStringLiteral("%1 hours").arg(hours);
    else if (hours < 48)
        amount = QStringLiteral("a day");
    else if (days < 30)
        amount = QStringLiteral("%1 days").arg(days);
    else if (days < 60)
        amount = QStringLiteral("about a month");
    else if (days < 365)
        amount = QStringLiteral("%1 months").arg(days / 30);
    else if (days < 730)
        amount = QStringLiteral("about a year");
    else
        amount = QStringLiteral("%1 years").arg(days / 365);
    return future ? QStringLiteral("%1 from now").arg(amount) : QStringLiteral("%1 ago").arg(amount);
}
