#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>

// One key of the on-screen keypads: a filled cell with its label (or the backspace mark) centred.
// Keys never take the keyboard focus, so a field being typed into keeps it.
class KeyPadKey : public QAbstractButton
{
    Q_OBJECT
public:
    // The least height a finger hits reliably.
    static constexpr int MIN_HEIGHT = 48;

    KeyPadKey(
        const QString &label, const QColor &background, bool bold, bool backspace = false, QWidget *parent = nullptr);
    QColor background() const { return m_bg; }
    bool isBold() const { return m_bold; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Lays rows of keys out top to bottom in `size`, a one-unit gap between keys and rows (the
    // parent paints the lines there). Rows share the height and the keys of a row its width
    // equally, first key on the left in every language: a keypad reads like a calculator.
    static void placeRows(const QList<QList<KeyPadKey *>> &rows, QSize size);
    // The separator lines under the keys.
    static QColor lineColor();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor m_bg;
    bool m_bold;
    bool m_backspace;
};
