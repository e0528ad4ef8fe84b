#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the quick-mode confirmation holds: in canteen outlets that ask for it, one of four fixed
// customer categories, always one of them once the chips show.
class QuickConfirmationAlertState
{
public:
    static inline const QString YES = QStringLiteral("yes");
    static inline const QString NOPRINT = QStringLiteral("noprint");
    static inline const QString NO = QStringLiteral("no");
    static constexpr int MAX_CHIPS = 5;

    // Reads "canteen" and "quick_option"; with both on, the first option is chosen.
    void getData();
    // A chip's tap; unselecting the chosen chip falls back to the first option.
    void option(const QString &text, bool selected);
    // {"action": action, "cmt": the chosen option or ""}.
    QVariantMap result(const QString &action) const;

    // Shown and answered as they stand: these are not translation keys.
    QStringList options {
        QStringLiteral("Employee"), QStringLiteral("Guest"), QStringLiteral("Overtime"), QStringLiteral("Vendor")};
    QString cmt;
    bool showOptions = false;
};
