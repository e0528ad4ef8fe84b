#pragma once

#include "ui/fields/VelkoTextField.h"

#include <QList>
#include <QString>
#include <utility>

class QObject;
class VelkoTextController;

// The fields of a form over texts of its state: what is typed goes into the text at once, and
// show() puts the texts back into the fields once the state has changed them.
class BoundTexts
{
public:
    enum class Show { All, Changed };

    explicit BoundTexts(QObject *owner)
        : m_owner(owner)
    { }

    // A field over `into`, which it edits; its text controller belongs to the owner.
    VelkoTextField *field(const QString &label, VelkoTextField::Options opt, QString *into);
    // A controller that writes `from` in its own way; show() shows `from` in it too.
    void add(VelkoTextController *ctrl, QString *from);
    // Each field shows its text again; with Show::Changed a field that already shows it is left
    // alone (its cursor stays).
    void show(Show which) const;

private:
    QObject *m_owner;
    QList<std::pair<VelkoTextController *, QString *>> m_bound;
};
