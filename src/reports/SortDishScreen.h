#pragma once

#include "reports/ReportScreen.h"
#include "reports/SortDishScreenState.h"

// Every dish of one weekday of a month, in the order the service counts them, reached from the
// month and weekday report's "txt_view_more". The choice cannot be changed here.
class SortDishScreen : public ReportScreen
{
    Q_OBJECT
public:
    SortDishScreen(AppScope &scope, QString year, QString mon, QString day, QWidget *parent = nullptr);

    const SortDishScreenState &state() const { return m_state; }

protected:
    void fillBody(QVBoxLayout *body) override;

private:
    SortDishScreenState m_state;
};
