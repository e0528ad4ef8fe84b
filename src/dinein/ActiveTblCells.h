#pragma once

#include "orders/ActiveTablePojo.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Which actions the host hands a running-table card; the change and open actions are always
// given.
struct ActiveTblActions {
    bool merge = false;
    bool accept = false;
    bool pay = false;
    bool split = false;
};

// What a running-table card shows for one record, decided without any widget.
struct ActiveTblCells {
    struct StatusCell {
        QString status; // the kitchen status code, for its colour
        QString text; // "<status text>:<count>"
    };

    bool deepOrangeFrame = false; // a bill has been printed; otherwise the divider colour
    bool sitting = false;
    QString title; // table name, or the sitting label
    bool showPin = false;
    bool showPeople = false;
    bool showStaff = false;
    QString elapsed; // "" when the start time cannot be read
    QString guestLine; // "" when none
    bool dividerUnderTop = false;

    bool accept = false;
    bool mergedTable = false; // "merged_table" with mergedNames
    QString mergedNames;
    bool merge = false;
    bool change = false;
    bool pay = false;
    bool split = false;

    QList<StatusCell> statusCells;
    bool pendingLine = false;
    bool progress = false; // the kitchen-progress part with its divider

    static ActiveTblCells of(const ActiveTablePojo &record, bool sitting, const ActiveTblActions &actions,
        bool dineinView, const QDateTime &now);

    // The status-counts row: list order, served last.
    static QList<StatusCell> sl(const QList<QVariantMap> &statusCounts);

    // English relative time from start to now ("5 minutes ago"); "" for an unreadable start.
    static QString elapsedText(const OptText &startTime, const QDateTime &now);
};
