#pragma once

#include <QList>
#include <QString>

// The entries of the order screen's action bar for a business type, the firm and the open
// order's action, left to right.
struct OrderActionEntry {
    enum Kind { Camera, Search, Delivery, Table, Quick };
    Kind kind;
    QString key; // the action the entry stands for; empty for camera and search
    QString label; // translation key; empty for the camera entry
    bool highlighted = false;
    int share = 23; // parts of the row's width
};

class OrderActionEntries
{
public:
    static constexpr int CAMERA_SHARE = 12;
    static constexpr int PLAIN_SHARE = 23;
    static constexpr int HIGHLIGHTED_SHARE = 31;

    static QList<OrderActionEntry> entries(const QString &businessType, bool dorven, const QString &action);
    // The badge text of the pending online orders; empty while there are none or the count is unknown.
    static QString badgeText(int onlineCnt);
};
