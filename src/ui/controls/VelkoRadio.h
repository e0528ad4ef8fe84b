#pragma once

#include <QAbstractButton>
#include <functional>

// A radio mark in the main colour and a wrapping label; the whole row takes the tap.
class VelkoRadio : public QAbstractButton
{
    Q_OBJECT
public:
    VelkoRadio(
        bool selected, const QString &label, int fontSize, std::function<void()> action, QWidget *parent = nullptr);
    bool isSelected() const { return m_selected; }
    // A redraw of a form reuses the row.
    void setSelected(bool selected);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_selected;
};
