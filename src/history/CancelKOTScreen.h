#pragma once

#include "history/CancelKOTState.h"
#include "ui/controls/DateRangeBar.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class QPushButton;
class QVBoxLayout;
class ReplyPages;
class VelkoIconField;

// The cancelled kitchen-ticket lines of a date range (route "CancelKOTs"), today's at first. The
// search button ends the date bar in landscape and stands under it in portrait.
class CancelKOTScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CancelKOTScreen(AppScope &scope, QWidget *parent = nullptr);

    CancelKOTState &state() { return m_state; }
    // The body shown: 0 busy, 1 no network, 2 failure, 3 the rows.
    int bodyIndex() const;
    VelkoIconField *startField() const { return m_days.start; }
    VelkoIconField *endField() const { return m_days.end; }
    // The search button of the orientation shown.
    QPushButton *searchButton() const;
    QWidget *rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void layoutSearch();
    QCoro::Task<void> selectDate(bool start);

    AppScope &m_scope;
    CancelKOTState m_state;
    DateRangeBar::DayFields m_days;
    QPushButton *m_barSearch = nullptr;
    QPushButton *m_wideSearch = nullptr;
    ReplyPages *m_body = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    int m_rowsVersion = -1;
};
