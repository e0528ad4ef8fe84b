#pragma once

#include "signin/PrefModel.h"

#include <QList>
#include <QString>

// The print layout switches: one row per element of the bill and, for outlets that print kitchen
// tickets, the kitchen side's rows around them. Each flip is stored at once.
class CustomizePrintState
{
public:
    // Reads the business type and every switch; rows in display order, labels translated.
    void getInfo();
    const QList<PrefModel> &rows() const { return m_rows; }
    // The text of a row: its position from 1, then the label.
    QString rowText(int index) const;
    // Inverts the row's value and stores it. False for no such row.
    bool flip(int index);

private:
    QString m_type;
    QList<PrefModel> m_rows;
};
