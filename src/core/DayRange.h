#pragma once

#include <QDate>
#include <QString>
#include <functional>

// The two days a list is read between, today both at first, as its state shows and sends them.
// A change that is no day is ignored; one that is runs `changed`.
class DayRange
{
public:
    static inline const QString requestFormat = QStringLiteral("yyyy-MM-dd");
    static inline const QString displayFormat = QStringLiteral("dd MMMM yyyy");

    const QDate &startDate() const { return m_start; }
    const QDate &endDate() const { return m_end; }
    void setStartDate(const QDate &date);
    void setEndDate(const QDate &date);
    QString startText() const { return m_start.toString(displayFormat); }
    QString endText() const { return m_end.toString(displayFormat); }
    // The last day the pickers offer.
    static QDate lastPickableDay();

protected:
    explicit DayRange(std::function<void()> changed);

    QDate m_start;
    QDate m_end;

private:
    std::function<void()> m_changed;
};
