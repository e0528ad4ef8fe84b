#pragma once

#include <QAbstractButton>
#include <functional>

// A check box row. Disabled changes only the look (grey, struck through): a tap still runs the action.
class VelkoCheckBox : public QAbstractButton
{
    Q_OBJECT
public:
    VelkoCheckBox(bool ticked, bool spacing, bool disabled, const QString &label, int fontSize,
        std::function<void()> action, QWidget *parent = nullptr);
    bool isTicked() const { return m_ticked; }
    // A redraw of a list reuses the row.
    void setTicked(bool ticked);
    bool looksDisabled() const { return m_disabled; }
    QColor markColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_ticked;
    bool m_spacing;
    bool m_disabled;
};
