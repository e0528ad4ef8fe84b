#pragma once

#include <QDate>
#include <QString>

// The start and end dates of a report's date range bar: both today when the screen is made, each
// changed by its picker, sent only when searched. The start is not held to come before the end:
// the service answers for the range as picked.
class ReportRange
{
public:
    ReportRange();

    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    void setStart(QDate date) { m_start = date; }
    void setEnd(QDate date) { m_end = date; }

    // The last day the pickers offer: today on the clock.
    static QDate today();
    static QDate firstDay() { return QDate(2018, 1, 1); }
    // "dd MMMM yyyy", as the fields show a date.
    static QString shown(QDate date);
    // "yyyy-MM-dd", as a date is sent.
    static QString sent(QDate date);
    QString startSent() const { return sent(m_start); }
    QString endSent() const { return sent(m_end); }

private:
    QDate m_start;
    QDate m_end;
};
