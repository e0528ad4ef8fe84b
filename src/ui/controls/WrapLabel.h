#pragma once

#include <QLabel>

class QTextLayout;

// A label for a name from the service or the user, as plain text: it wraps at word boundaries
// and, where one word is wider than the label, inside that word; so however long the name, it
// never makes its row wider than the window. Words of up to ten letters or so are never broken.
class WrapLabel : public QLabel
{
    Q_OBJECT
public:
    explicit WrapLabel(const QString &text = QString(), QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    // The text laid out in lines `width` wide; the height of the lines.
    qreal layOut(QTextLayout &layout, int width) const;
    QMargins margins() const;

    // The last height asked for, by the text, font and width it was for.
    mutable QString m_laidText;
    mutable QFont m_laidFont;
    mutable int m_laidWidth = -1;
    mutable int m_laidHeight = 0;
};
