#pragma once

#include "checkout/loyalty/VOLMDialogState.h"
#include "orderentry/CheckoutDialogs.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>
#include <optional>

class FitScrollArea;
class QLabel;
class VelkoButton;
class VelkoButtonRed;
class VelkoSearch;
class VelkoTextController;

// Looks a customer up in VOLM by phone at checkout and applies all the points the bill may
// redeem. Closes with the redemption map, true (skip), or nothing when dismissed.
class VOLMDialog : public QWidget
{
    Q_OBJECT
public:
    VOLMDialog(VOLMDialogState::Inputs inputs, QWidget *context = nullptr, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QVariant>> open(QWidget *context, VOLMDialogState::Inputs inputs);
    // What checkout reads of the value: the map, true, or nothing for a dismissed dialog.
    static CheckoutAnswer answer(const std::optional<QVariant> &value);

    VOLMDialogState &state() { return *m_state; }
    VelkoSearch *phoneField() const { return m_search; }
    QWidget *pointsBlock() const { return m_points; }
    QLabel *pointsLine() const { return m_pointsLine; }
    VelkoButton *applyButton() const { return m_apply; }
    VelkoButtonRed *pointsSkipButton() const { return m_pointsSkip; }
    VelkoButtonRed *skipButton() const { return m_skip; }

private:
    void redraw();

    VOLMDialogState *m_state;
    FitScrollArea *m_scroll = nullptr;
    VelkoTextController *m_phoneText;
    VelkoSearch *m_search = nullptr;
    QWidget *m_points = nullptr;
    QLabel *m_pointsLine = nullptr;
    VelkoButton *m_apply = nullptr;
    VelkoButtonRed *m_pointsSkip = nullptr;
    VelkoButtonRed *m_skip = nullptr;
};
