#pragma once

#include "core/Json.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What one card of the kitchen order board shows, read from a kitchen-display order map (the
// store's list form, "items" holding its lines). Plain functions of the map: the board and its
// tests share them, and nothing here needs a window.
namespace KDSCard {

inline constexpr qint64 FRESH_MS = 600000; // up to 10 minutes
inline constexpr qint64 LATE_MS = 1200000; // beyond 20 minutes

// Header colour by age: green, light blue, red.
enum class Age { Fresh, Older, Late };

// A line's action or the order's action: a translation key, empty for none.
struct Line {
    QString title; // qty " x " dish name
    QString modifiers; // empty when absent
    QString comment; // empty when absent
    QString button;

    bool operator==(const Line &) const = default;
};

struct Card {
    Age age = Age::Fresh;
    QString token;
    QString place;
    QString time;
    QString customer; // trimmed, empty for no customer row
    QList<Line> lines;
    QString orderButton;

    bool operator==(const Card &) const = default;
};

// Whether the order gets a card: its token contains the typed text (case-sensitive) and it has lines.
bool shown(const Json &order, const QString &searchTxt);
// By the age of "order_time" at now; a missing or unreadable time counts as fresh.
Age age(const Json &order, const QDateTime &now);
// The same for an order time ("yyyy-MM-dd HH:mm:ss") given as text.
Age ageOf(const QString &orderTime, const QDateTime &now);
QString tokenText(const Json &order);
QString placeText(const Json &order);
// The relative time and ", ", then the staff name; no time part for a missing or unreadable time.
QString timeText(const Json &order, const QDateTime &now);
QString timeOf(const QString &orderTime, const QString &staff, const QDateTime &now);
QString customerText(const Json &order);
// The line's status as the view counts it: the serve-only view serves new and prepared lines alike.
QString effectiveStatus(const Json &line, const QString &viewType);
QString lineButton(const Json &line, const QString &viewType);
QString orderButton(const Json &order, const QString &viewType);
Line line(const Json &line, const QString &viewType);
Card card(const Json &order, const QString &viewType, const QDateTime &now);

// The order's lines ("items"); an empty list when absent or not a list.
const Json &items(const Json &order);

} // namespace KDSCard
