/*
 * Declares the category chooser, a dialog that keeps its selection in a ShownCategoryChoice and
 * mirrors it in a row of chips and two buttons.
 */
#pragma once

#include "printsettings/ShownCategoryChoice.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class QHBoxLayout;
class ScreenWatch;
namespace SettingDialogParts {
class ChipRowsScroller;
}
class VelkoButton;

// Which categories the order screen shows: a chip each; "all" or the chosen ones are stored.
class CategoryDialog : public QWidget
{
    Q_OBJECT
public:
    explicit CategoryDialog(QWidget *context = nullptr, QWidget *parent = nullptr);
    // Gives no result, so a caller that needs the outcome reads the stored setting after awaiting
    // it.
    static QCoro::Task<void> open(QWidget *context);

    const ShownCategoryChoice &choice() const { return m_choice; }
    QList<QWidget *> chips() const { return m_chips; }
    VelkoButton *allButton() const { return m_all; }
    VelkoButton *submitButton() const { return m_submit; }

private:
    void getData();
    void rowsUI();
    void showButtons();
    void fitScreen(QSize screen);

    ShownCategoryChoice m_choice;
    ScreenWatch *m_watch;
    QWidget *m_chipArea = nullptr;
    SettingDialogParts::ChipRowsScroller *m_rows = nullptr;
    // Same order as m_choice.categories(); empty when there are no categories.
    QList<QWidget *> m_chips;
    VelkoButton *m_all = nullptr;
    VelkoButton *m_submit = nullptr;
};
