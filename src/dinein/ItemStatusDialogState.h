#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The kitchen statuses a line of a running table order can be moved to: forward only.
class ItemStatusDialogState
{
public:
    // The statuses in kitchen order: new, preparing, prepared, served.
    static const QStringList &codes();

    explicit ItemStatusDialogState(QString current);

    // New always counts as reached; an unknown current status reaches nothing further.
    bool reached(const QString &code) const;
    // What a tap on the status closes the dialog with; none for a status already reached.
    std::optional<QString> choose(const QString &code) const;

    QString current;
};
