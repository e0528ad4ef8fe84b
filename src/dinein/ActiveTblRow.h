#pragma once

#include "dinein/ActiveTblCells.h"

#include <QColor>
#include <QFrame>
#include <functional>
#include <optional>

class AppScope;
class QPushButton;

// The card of one running table order. Holds no state: the host builds a new one per redraw.
class ActiveTblRow : public QFrame
{
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> open;
        std::function<void()> change;
        std::function<void()> merge; // empty: not offered
        std::function<void()> accept;
        std::function<void()> pay;
        std::function<void()> split;
    };

    ActiveTblRow(AppScope &scope, const ActiveTablePojo &record, bool sitting, Actions actions,
        std::optional<QColor> divider, QWidget *parent = nullptr);

    const ActiveTblCells &cells() const { return m_cells; }
    // The action cell of that translation key; none when not shown.
    QPushButton *cell(const char *key) const;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    ActiveTblCells m_cells;
    Actions m_actions;
};
