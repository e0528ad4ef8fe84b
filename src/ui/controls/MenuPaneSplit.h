#pragma once

#include <QHBoxLayout>
#include <QPointer>

// The body of a menu screen (the item master, the report list): the menu takes three tenths of
// the width, then a one-pixel divider and the pane that shows the chosen entry's screen in the
// rest. Divider and pane show only in landscape. A layout, so the screen's widgets stand as
// they would in a plain row.
class MenuPaneSplit : public QHBoxLayout
{
public:
    // Takes `menu` over.
    explicit MenuPaneSplit(QWidget *menu);

    QWidget *pane() const { return m_pane; }
    // The screen in the pane; null before one was shown.
    QWidget *detail() const { return m_detail; }

    void showPane(bool landscape);
    // Puts `detail` in the pane (taking it over) in place of the one shown, which goes later: the
    // tap that asked for the new one may be its own.
    void showDetail(QWidget *detail);

private:
    QWidget *m_divider;
    QWidget *m_pane;
    QPointer<QWidget> m_detail;
};
