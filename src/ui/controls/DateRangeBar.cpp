/*
 * Holds a row of fields and buttons that switches between side by side and stacked. Added fields,
 * resizes and changed day texts all lead to refit(), which compares the strip's width with what
 * the row needs. addDayFields() ties two fields to their texts and to one pick callback. The
 * pickers are coroutines that hand on a chosen day or write it into a range; they do not touch the
 * fields, which take the range's days through DayFields::show().
 */
#include "ui/controls/DateRangeBar.h"

#include "core/AppLocalizations.h"
#include "core/DayRange.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

DateRangeBar::DateRangeBar(const Look &look, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(look.name);
    setAttribute(Qt::WA_StyledBackground);
    const QString corners = look.radius ? QStringLiteral("border-radius:%1px;").arg(look.radius) : QString();
    // Selecting by object name keeps the background and corners off the child widgets.
    setStyleSheet(QStringLiteral("#%1{background:%2;%3}").arg(look.name, look.background.name(), corners));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(12, 8, 12, 8);
    m_row->setSpacing(look.spacing);
}

void DateRangeBar::addField(QWidget *field)
{
    m_row->addWidget(field, 1);
    if (auto *day = qobject_cast<VelkoIconField *>(field)) {
        m_dayFields.append(day);
        // A longer text can need more width than the strip has without any resize, so each change
        // measures again.
        connect(day->lineEdit(), &QLineEdit::textChanged, this, &DateRangeBar::refit);
    }
    refit();
}

bool DateRangeBar::stacked() const
{
    return m_row->direction() == QBoxLayout::TopToBottom;
}

void DateRangeBar::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    refit();
}

// Sums the margins, the spacing and the width each shown widget asks for, and stacks the row when
// the strip is narrower than that. With fewer than two day fields the direction is left alone.
void DateRangeBar::refit()
{
    if (m_dayFields.size() < 2)
        return;
    const QMargins margins = m_row->contentsMargins();
    // Spacing lies between items only: three items with a spacing of 12 take 24, and with the side
    // margins of 12 each the sum starts at 48.
    int needed = margins.left() + margins.right() + m_row->spacing() * int(m_row->count() - 1);
    // isHidden() is used because isVisible() would be false for every field while the strip itself
    // is not yet on screen.
    for (int i = 0; i < m_row->count(); ++i)
        if (QWidget *w = m_row->itemAt(i)->widget(); w && !w->isHidden()) {
            // A day field counts with its whole text, not its size hint, so stacking starts before
            // a date would be cut.
            auto *day = qobject_cast<VelkoIconField *>(w);
            needed += day ? day->wholeTextWidth() : w->sizeHint().width();
        }
    const QBoxLayout::Direction direction = width() < needed ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_row->direction() != direction)
        m_row->setDirection(direction);
}

QPushButton *DateRangeBar::addSearch(bool whiteText, std::function<void()> onTap)
{
    auto *search = new QPushButton(tr_("txt_search"));
    search->setObjectName(QStringLiteral("barSearch"));
    search->setFlat(true);
    search->setFont(ColorHelper::font(18, true));
    if (whiteText)
        search->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;padding:0 8px;}"));
    search->setMinimumHeight(48);
    search->setCursor(Qt::PointingHandCursor);
    connect(search, &QPushButton::clicked, search, std::move(onTap));
    m_row->addWidget(search);
    return search;
}

VelkoIconField *DateRangeBar::dayField(
    const QString &label, const QString &name, VelkoTextController *text, std::function<void()> pick)
{
    auto *field = new VelkoIconField(label, VelkoIcons::Calendar, std::move(pick), text);
    field->setObjectName(name);
    return field;
}

void DateRangeBar::DayFields::show(const DayRange &range) const
{
    startText->setText(range.startText());
    endText->setText(range.endText());
}

DateRangeBar::DayFields DateRangeBar::addDayFields(QObject *owner, std::function<void(bool start)> pick)
{
    DayFields days;
    days.startText = new VelkoTextController({}, owner);
    days.endText = new VelkoTextController({}, owner);
    // Each lambda holds its own copy of `pick`, so neither field depends on the other or on this
    // call.
    days.start = dayField(tr_("txt_start_date"), QStringLiteral("startDate"), days.startText, [pick] { pick(true); });
    days.end = dayField(tr_("txt_end_date"), QStringLiteral("endDate"), days.endText, [pick] { pick(false); });
    addField(days.start);
    addField(days.end);
    return days;
}

VelkoButton *DateRangeBar::wideSearch(std::function<void()> onTap)
{
    auto *search = new VelkoButton(tr_("txt_search"), std::move(onTap));
    search->setObjectName(QStringLiteral("wideSearch"));
    return search;
}

QCoro::Task<void> DateRangeBar::pickDay(
    QWidget *context, QDate current, QDate last, std::function<void(const QDate &)> chosen)
{
    // The context can be destroyed while the picker is awaited, so it is watched here and tested
    // before the callback runs. With a null context the callback never runs.
    QPointer<QWidget> alive(context);
    const std::optional<QDate> day = co_await velkoCustom::chooseDate(context, current, last);
    if (!alive || !day)
        co_return;
    chosen(*day);
}

// Passes on pickDay()'s task with a setter for one end. The range is captured by reference and
// written only after the picker closes, so it must live at least as long as `context`, whose end
// is what stops the callback.
QCoro::Task<void> DateRangeBar::pickRangeDay(QWidget *context, DayRange &range, bool start)
{
    if (start)
        return pickDay(context, range.startDate(), DayRange::lastPickableDay(),
            [&range](const QDate &day) { range.setStartDate(day); });
    return pickDay(
        context, range.endDate(), DayRange::lastPickableDay(), [&range](const QDate &day) { range.setEndDate(day); });
}
