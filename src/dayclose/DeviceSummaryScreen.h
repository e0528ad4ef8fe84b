/*
 * Declares the widget that lets the user choose a time window and shows this terminal's sales in
 * it, with a print task. The DeviceSummaryState is held by value, so the figures live exactly as
 * long as the screen, and state() hands out a reference that must not outlive it.
 */
#pragma once

#include "dayclose/DeviceSummaryState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class QPushButton;
class QVBoxLayout;
class VelkoIconField;
class VelkoTextController;

// This terminal's own sales over a chosen window: orders counted, amounts per payment mode and
// per item, and their print.
class DeviceSummaryScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceSummaryScreen(AppScope &scope, QWidget *parent = nullptr);

    DeviceSummaryState &state() { return m_state; }
    // A square widget counts as portrait, because equal sides pass the test.
    bool isPortrait() const { return width() <= height(); }
    VelkoIconField *startField() const { return m_startField; }
    VelkoIconField *endField() const { return m_endField; }
    QPushButton *barSearch() const { return m_barSearch; }
    QPushButton *wideSearch() const { return m_wideSearch; }
    QPushButton *printButton() const { return m_print; }
    QWidget *payModePane() const { return m_payModePane; }
    QWidget *itemPane() const { return m_itemPane; }

    // Loads the lists for the window the fields show.
    void getData();
    QCoro::Task<void> selectTime(bool start);
    QCoro::Task<void> print();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    void showBounds();
    QWidget *payModeRows();
    QWidget *itemRows();

    // Held by reference, so the scope has to outlive the screen.
    AppScope &m_scope;
    DeviceSummaryState m_state;
    // This pointer and those down to m_body have no default value, so the constructor must set
    // them.
    VelkoTextController *m_startText;
    VelkoTextController *m_endText;
    VelkoIconField *m_startField;
    VelkoIconField *m_endField;
    QPushButton *m_barSearch;
    QPushButton *m_wideSearch;
    QVBoxLayout *m_body;
    QWidget *m_lists = nullptr;
    QWidget *m_payModePane = nullptr;
    QWidget *m_itemPane = nullptr;
    QPushButton *m_print = nullptr;
    bool m_builtPortrait = true;
};
