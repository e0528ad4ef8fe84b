#pragma once

#include "core/Json.h"

#include <QObject>
#include <QStringList>

// The group chooser's working copy of the assigned group ids, and which kind it shows: the
// "Single" groups (variations, at first) or the "Multi" ones (add-ons). Groups of another type
// are never offered.
class VariationDialogState : public QObject
{
    Q_OBJECT
public:
    VariationDialogState(QStringList assigned, Json groups, QObject *parent = nullptr);

    const QStringList &selection() const { return m_selection; }
    bool showsSingle() const { return m_single; }
    // Switches the kind; the shown one again does nothing.
    void show(bool single);
    // The shown kind's groups, in list order.
    Json shownGroups() const;
    bool isTicked(const Json &group) const;
    // Ticks an unticked group (appended) or unticks a ticked one.
    void toggle(const Json &group);

signals:
    void changed();

private:
    QStringList m_selection;
    Json m_groups;
    bool m_single = true;
};
