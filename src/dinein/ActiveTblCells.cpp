/*
 * Turns a table record into the texts and switches a card needs, without touching a widget. of()
 * combines the record with the actions the host offers and the view, and calls sl() and
 * elapsedText() for the status row and the age. The current time is passed in, so the caller
 * decides which moment the age is measured from.
 */
#include "dinein/ActiveTblCells.h"

#include "core/AppLocalizations.h"
#include "core/OutletHelper.h"
#include "core/RelativeTime.h"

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
    // One receipt is enough, and a missing count is taken as 0.
    c.deepOrangeFrame = record.receiptCount.value_or(0) >= 1;
    c.sitting = sitting;
    c.title = sitting ? record.sitting.value_or(QString()) : record.tableName;
    c.showPin = activeTblFilled(record.pin);
    // A stored "0" means there is no head count to show, so it is hidden like an empty text.
    c.showPeople = activeTblFilled(record.people) && *record.people != QLatin1String("0");
    c.showStaff = activeTblFilled(record.staffName);
    c.elapsed = elapsedText(record.startTime, now);
    // Needs a sitting label in the record and at least a name or a phone number, whichever way the
    // sitting argument is set.
    if (activeTblFilled(record.sitting) && (activeTblFilled(record.custName) || activeTblFilled(record.custPhone)))
        c.guestLine = record.custName.value_or(QString()) + QLatin1Char(' ') + record.custPhone.value_or(QString());
    c.dividerUnderTop = !sitting;

    c.accept = actions.accept;
    // A merged table lists its partners in place of the merge and change buttons. A sitting card
    // gets neither.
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
    // Held back until the loop ends, so served comes last: statuses 2, 1, 3 come out as 1, 3, 2.
    // If "2" occurs twice, the later entry stays.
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
    return RelativeTime::ago(startTime, now);
}
