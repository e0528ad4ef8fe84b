#pragma once

#include "reports/MonthlyDayReportState.h"
#include "reports/ReportScreen.h"

#include <QPushButton>

// The figures of one weekday of a month of a year: orders, sales amount, the sales of each
// payment mode, cash in and out, and the top dishes with the way on to all of them. E-mailed as
// "month_day".
class MonthlyDayReport : public ReportScreen
{
    Q_OBJECT
public:
    explicit MonthlyDayReport(AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);

    const MonthlyDayReportState &state() const { return m_state; }
    VelkoIconField *weekdayField() const { return m_weekdayField; }
    VelkoIconField *monthField() const { return m_monthField; }
    VelkoIconField *yearField() const { return m_yearField; }
    // The way on to the full dish list; null while the body shows no dishes.
    QPushButton *viewMoreButton() const { return m_viewMore; }

    enum class Picker { Weekday, Month, Year };
    // A picker's chooser; a choice changes the field only, search loads.
    QCoro::Task<void> pick(Picker picker);
    // A picker's answer.
    void chosen(Picker picker, const QString &value);
    adminAPI::ReportPeriod emailPeriod() const override;

protected:
    void firstStep() override;
    void fillBody(QVBoxLayout *body) override;

private:
    void showChoice();
    void openDishes();

    MonthlyDayReportState m_state;
    VelkoTextController *m_weekdayText = nullptr;
    VelkoTextController *m_monthText = nullptr;
    VelkoTextController *m_yearText = nullptr;
    VelkoIconField *m_weekdayField = nullptr;
    VelkoIconField *m_monthField = nullptr;
    VelkoIconField *m_yearField = nullptr;
    QPointer<QPushButton> m_viewMore;
};
