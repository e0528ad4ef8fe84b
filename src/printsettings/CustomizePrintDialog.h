#pragma once

#include "printsettings/CustomizePrintState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;
class ScreenWatch;

// The print layout switches: what the bill and the kitchen ticket show, one switch per element,
// each stored the moment it flips. Shows "loading_data" until the switches are read.
class CustomizePrintDialog : public QWidget
{
    Q_OBJECT
public:
    // The switches are read LOAD_DELAY_MS after set-up, on the platform clock.
    static constexpr int LOAD_DELAY_MS = 10;
    explicit CustomizePrintDialog(QWidget *context = nullptr, QWidget *parent = nullptr);

    const CustomizePrintState &state() const { return m_state; }
    bool isLoaded() const { return !m_state.rows().isEmpty(); }
    // The shown parts: "loading", "row_<n>" and "switch_<n>" (n from 0); nullptr when not shown.
    QWidget *part(const QString &name) const;

private:
    QCoro::Task<void> loadSoon();
    void rebuild();
    QWidget *rowUI(int index);
    void fitScreen(QSize screen);

    ScreenWatch *m_watch;
    CustomizePrintState m_state;
    QWidget *m_content = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_body = nullptr;
};
