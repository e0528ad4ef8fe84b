#pragma once

#include <QLabel>

// A one-line label whose font shrinks, down to a least size, until the text fits its width.
class ShrinkLabel : public QLabel
{
    Q_OBJECT
public:
    ShrinkLabel(const QString &text, int maxPx, int minPx, bool bold, const QColor &color, QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void fit();
    int m_max;
    int m_min;
    bool m_bold;
};
