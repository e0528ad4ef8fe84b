/*
 * Shows three pickers for weekday, month and year above the sales figures of that choice. The
 * choice lives in m_state and the fields mirror it: a picker's answer goes to chosen(), which
 * stores it and calls showChoice(). The load, the e-mail period and the dish list read m_state, so
 * they use the choice as it stands when they are called. firstStep() has to make the names before
 * the load, because the weekday's number comes from them.
 */
#include "reports/MonthlyDayReport.h"

#include "core/AppLocalizations.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

ReportScreen::Options monthlyOptions()
{
    ReportScreen::Options o;
    o.titleKey = "report_monthly";
    o.emailType = QStringLiteral("month_day");
    // The month and weekday are sent by their English names, made in the first step.
    o.loadInFirstStep = true;
    return o;
}

} // namespace

MonthlyDayReport::MonthlyDayReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : ReportScreen(
        scope, monthlyOptions(), [this] { return m_state.request(); }, std::move(registerFun), parent)
{
    m_weekdayText = new VelkoTextController({}, this);
    m_monthText = new VelkoTextController({}, this);
    m_yearText = new VelkoTextController({}, this);
    // The callback drops the task that pick() returns; a QCoro task starts at once and runs on
    // without it.
    m_weekdayField = new VelkoIconField(
        tr_("weekday"), VelkoIcons::ArrowDown, [this] { pick(Picker::Weekday); }, m_weekdayText);
    m_weekdayField->setObjectName(QStringLiteral("weekday"));
    m_monthField = new VelkoIconField(
        tr_("txt_month"), VelkoIcons::ArrowDown, [this] { pick(Picker::Month); }, m_monthText);
    m_monthField->setObjectName(QStringLiteral("month"));
    m_yearField = new VelkoIconField(
        tr_("txt_year"), VelkoIcons::ArrowDown, [this] { pick(Picker::Year); }, m_yearText);
    m_yearField->setObjectName(QStringLiteral("year"));
    addFieldBar({m_weekdayField, m_monthField, m_yearField});
    // Until firstStep() runs, the fields show today's month and weekday in English.
    showChoice();
    begin();
}

void MonthlyDayReport::firstStep()
{
    m_state.makeNames();
    // The names may have changed language, so the fields are written again.
    showChoice();
}

void MonthlyDayReport::showChoice()
{
    m_weekdayText->setText(m_state.weekday());
    m_monthText->setText(m_state.month());
    m_yearText->setText(m_state.year());
}

QCoro::Task<void> MonthlyDayReport::pick(Picker picker)
{
    // The screen can be destroyed while the dialog is open; the pointer then turns null and the
    // answer is dropped.
    QPointer<MonthlyDayReport> self(this);
    // The year is the default case; the two branches below replace all three values.
    QStringList choices = m_state.years();
    QString current = m_state.year();
    QString title = tr_("select_year");
    if (picker == Picker::Weekday) {
        choices = m_state.weekdays();
        current = m_state.weekday();
        title = tr_("select_weekday");
    } else if (picker == Picker::Month) {
        choices = m_state.months();
        current = m_state.month();
        title = tr_("select_month");
    }
    const std::optional<QString> picked = co_await DurationDialog::open(this, choices, current, title);
    // No value means that nothing was picked, and the choice stays.
    if (self && picked)
        chosen(picker, *picked);
}

void MonthlyDayReport::chosen(Picker picker, const QString &value)
{
    if (picker == Picker::Weekday)
        m_state.setWeekday(value);
    else if (picker == Picker::Month)
        m_state.setMonth(value);
    else
        m_state.setYear(value);
    showChoice();
}

adminAPI::ReportPeriod MonthlyDayReport::emailPeriod() const
{
    return m_state.emailPeriod();
}

void MonthlyDayReport::fillBody(QVBoxLayout *body)
{
    // The old button belongs to an earlier body; clearing it first keeps viewMoreButton() null
    // when addSalesFigures() returns false.
    m_viewMore = nullptr;
    if (!addSalesFigures(body))
        return;
    auto *more = new QPushButton(tr_("txt_view_more"));
    more->setObjectName(QStringLiteral("viewMore"));
    more->setFont(ColorHelper::font(16));
    more->setMinimumHeight(44);
    more->setCursor(Qt::PointingHandCursor);
    more->setStyleSheet(QStringLiteral("#viewMore{border:1px solid %1;border-radius:5px;padding:0 20px;}")
                            .arg(ColorHelper::theme().divider.name()));
    connect(more, &QPushButton::clicked, this, &MonthlyDayReport::openDishes);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 12);
    row->addStretch(1);
    row->addWidget(more);
    row->addStretch(1);
    body->addLayout(row);
    m_viewMore = more;
}

void MonthlyDayReport::openDishes()
{
    // Without a navigator the click does nothing.
    if (Navigator *nav = m_scope.navigator())
        nav->pushNamed(QStringLiteral("SortDish"), m_state.dishesArgument());
}
