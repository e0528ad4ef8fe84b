#pragma once

#include "online/PreparationTimeDialogState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class FitScrollArea;
class QPushButton;
class ScreenWatch;
class VelkoRadio;
class VelkoTextField;

// Asks how long the kitchen needs for a WeraFoods order being accepted. Closes with the minutes
// as text, or with nothing from its close button or a tap outside.
class PreparationTimeDialog : public QWidget
{
    Q_OBJECT
public:
    explicit PreparationTimeDialog(QWidget *context = nullptr, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QString>> open(QWidget *context);

    const PreparationTimeDialogState &state() const { return m_state; }
    const QList<VelkoRadio *> &rows() const { return m_rows; }
    VelkoTextField *customField() const { return m_custom; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *submitButton() const { return m_submit; }

private:
    void select(int minutes);
    void submit();
    void fitScreen(QSize screen);

    PreparationTimeDialogState m_state;
    ScreenWatch *m_watch;
    FitScrollArea *m_scroll = nullptr;
    QList<VelkoRadio *> m_rows;
    QList<int> m_minutes;
    VelkoTextField *m_custom = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_submit = nullptr;
};
