#pragma once

#include "catalog/ComboItem.h"

#include <QList>
#include <QWidget>

// The members of a combo or package dish under a title, read only.
class ComboUI : public QWidget
{
    Q_OBJECT
public:
    ComboUI(const QList<ComboItem> &members, const QString &title, QWidget *parent = nullptr);

    // "Fries", a tab, the quantity label, ": " and the member's quantity.
    static QString memberLine(const ComboItem &member);
};
