#pragma once

#include <QMetaType>
#include <QString>

// One stored kitchen ticket as the log screens use it; `printData` is its record as JSON text.
struct KOPojo {
    QString orderNo;
    QString orderTime;
    QString printData;
};

Q_DECLARE_METATYPE(KOPojo)
