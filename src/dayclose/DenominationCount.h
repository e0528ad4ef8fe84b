#pragma once

#include "core/Json.h"

#include <QSet>

// The till counted note by note: the outlet's denomination rows ("key", "value", and "count" and
// "total" once counted), one of them selected, and the grand total. Counting changes the rows in
// place, so what comes back is the list as given with its counts.
class DenominationCount
{
public:
    // Takes a JSON list of rows; entries that are no map are dropped (and logged), anything but a
    // list gives no rows. The first row is selected.
    explicit DenominationCount(Json rows);

    int size() const { return int(m_rows.size()); }
    int selected() const { return m_selected; }
    // Ignored outside the rows.
    void select(int row);

    QString key(int row) const;
    // The count as typed; empty when the row was never counted or was cleared.
    QString countText(int row) const;
    // The text form of the row's total, "0" when it has none.
    QString totalText(int row) const;
    // The sum of the rows' totals; rows without one add nothing.
    double grandTotal() const;

    // The keypad's whole new text for the selected row: digits set the count and the total
    // (count times value), the empty text leaves count "" and total "0". A text that is no whole
    // count within the count range changes nothing: false, with the reason in *why.
    bool count(const QString &text, QString *why = nullptr);

    // {"list": the rows, "total": the grand total as a number}.
    Json result() const;

private:
    Json m_rows = Json::array();
    int m_selected = 0;
    QSet<int> m_loggedValue; // rows whose value was reported as no number
};
