#pragma once

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>

class DayRange;
class QBoxLayout;
class QPushButton;
class VelkoButton;
class VelkoIconField;
class VelkoTextController;

// The coloured strip over a list read between two days or times: the fields share its width, and
// a flat search button may end it (the screens show that one in landscape and `wideSearch` under
// the strip in portrait). The screen names the strip and gives its colour.
class DateRangeBar : public QWidget
{
public:
    struct Look {
        QString name; // the object name, which its style sheet selects
        QColor background;
        int radius = 0; // rounded corners, in pixels
        int spacing = 12; // between the fields and the search button
    };

    explicit DateRangeBar(const Look &look, QWidget *parent = nullptr);

    // A field of the strip. Where the strip is too narrow for its day fields' whole texts side by
    // side (a list column in landscape), the fields and the search button stand one under another.
    void addField(QWidget *field);
    // Ends the strip with the flat search button; with `whiteText` it is white and frameless on
    // the strip's colour.
    QPushButton *addSearch(bool whiteText, std::function<void()> onTap);
    QBoxLayout *row() const { return m_row; }
    bool stacked() const;

    // The start and end fields of a day range, "startDate" and "endDate", over texts of their own.
    struct DayFields {
        VelkoTextController *startText = nullptr;
        VelkoTextController *endText = nullptr;
        VelkoIconField *start = nullptr;
        VelkoIconField *end = nullptr;
        // Both fields show the range's days.
        void show(const DayRange &range) const;
    };
    // Adds the two fields, their texts owned by `owner`; a tap runs `pick`, true for the start.
    DayFields addDayFields(QObject *owner, std::function<void(bool start)> pick);

    // A start or end field: the calendar icon and `label`; a tap runs `pick`.
    static VelkoIconField *dayField(
        const QString &label, const QString &name, VelkoTextController *text, std::function<void()> pick);
    // The full-width search button under the strip.
    static VelkoButton *wideSearch(std::function<void()> onTap);
    // The day picker opened at `current`, up to `last`; a chosen day goes to `chosen` unless
    // `context` is gone by then.
    static QCoro::Task<void> pickDay(
        QWidget *context, QDate current, QDate last, std::function<void(const QDate &)> chosen);
    // The same for the start or the end of `range`, up to its last pickable day.
    static QCoro::Task<void> pickRangeDay(QWidget *context, DayRange &range, bool start);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // Side by side or one under another, as the width and the fields' texts allow.
    void refit();

    QBoxLayout *m_row;
    QList<VelkoIconField *> m_dayFields;
};
