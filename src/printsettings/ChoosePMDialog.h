/*
 * Declares the payment mode chooser, which keeps the selected index in a UpiModeChoice and returns
 * the saved name through the task from open().
 */
#pragma once

#include "printsettings/UpiModeChoice.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class ScreenWatch;
namespace SettingDialogParts {
class ChipRowsScroller;
}
class VelkoButton;

// Chooses the payment mode whose payments show the UPI QR; closes with its name once stored.
class ChoosePMDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ChoosePMDialog(QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> open(QWidget *context);

    const UpiModeChoice &choice() const { return m_choice; }
    QList<QWidget *> chips() const { return m_chips; }
    VelkoButton *saveButton() const { return m_save; }

private:
    void pmUI();
    void save();
    void fitScreen(QSize screen);

    UpiModeChoice m_choice;
    ScreenWatch *m_watch;
    // One chip per entry of m_choice.modes(), in the same order; the chip's position is the index
    // passed to m_choice.
    QList<QWidget *> m_chips;
    SettingDialogParts::ChipRowsScroller *m_rows = nullptr;
    VelkoButton *m_save = nullptr;
};
