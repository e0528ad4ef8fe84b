#pragma once

#include <QFont>
#include <QWidget>

class QTextLayout;

// One text of a receipt picture, drawn in black whatever the theme, so the printed picture reads
// dark on white paper. It wraps between words and, for a word wider than its cell, inside the
// word; a one-line text is clipped at the cell's edge instead.
class ReceiptText : public QWidget
{
    Q_OBJECT
public:
    ReceiptText(const QString &text, const QFont &font, Qt::Alignment align, bool oneLine, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !m_oneLine; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    // Lays the text out in lines of `width`; gives the height taken.
    qreal layOut(QTextLayout &layout, qreal width) const;

    QString m_text;
    Qt::Alignment m_align;
    bool m_oneLine;
};
