#pragma once

#include "core/AmountInput.h"
#include "ui/controls/KeyRows.h"

#include <QStringList>
#include <functional>
#include <optional>

class KeyPadKey;

// The twelve keys of the amount pads in rows of three, with the text they edit. Every press
// changes the grid's own copy of the text and hands the whole of it on, also when the press
// changed nothing. Nothing is checked unless the grid is given an amount to read (setAmountInput).
class KeyGrid : public KeyRows
{
    Q_OBJECT
public:
    using OnChange = std::function<void(const QString &)>;
    // Either way the grid asks for the height the cell ratio gives its width.
    enum Rows {
        ByRatio, // each row as high as the cell ratio asks, from the top
        Fill // the rows share whatever height the grid is given
    };

    KeyGrid(OnChange onChange, const QString &text, Rows rows, QWidget *parent = nullptr);

    // "7", "8", "9", "4", "5", "6", "1", "2", "3", "C", "0", "."
    static const QStringList &keys();
    // The text after one press: "C" empties it, a second point is refused, anything else is appended.
    static QString pressed(const QString &text, const QString &label);

    QString text() const { return m_text; }
    // The entry the next press edits, where the screen changed it elsewhere; nobody is called.
    void setText(const QString &text) { m_text = text; }
    // Makes the grid an amount keypad: a press that would make the entry a text `amount` refuses
    // is refused with its message as a snackbar; the entry stays and nobody is called.
    void setAmountInput(const AmountInput &amount) { m_amount = amount; }
    KeyPadKey *key(const QString &label) const;
    // A key typed on a keyboard: a digit or the point as its key, Backspace takes the last
    // character away. False for any other key, which the caller passes on.
    bool typeKey(int key, const QString &text);
    // Cell width to height; the rows never fall below a finger's height.
    void setCellRatio(double ratio);
    double cellRatio() const { return m_ratio; }
    int rowCount() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void press(const QString &label);
    int rowHeightFor(int width) const;
    void place() override;
    // Down to the last row: a grid given more height than its rows leaves the rest unpainted.
    QRect linesRect() const override;

    OnChange m_onChange;
    QString m_text;
    std::optional<AmountInput> m_amount;
    Rows m_rows;
    double m_ratio = 1.5;
    QList<KeyPadKey *> m_keys;
};
