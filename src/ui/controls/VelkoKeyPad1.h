#pragma once

#include "core/AmountInput.h"
#include "ui/controls/KeyRows.h"

#include <QColor>
#include <QStringList>
#include <functional>
#include <optional>

class KeyPadKey;

// The counting keypad: a clear key and a back key above the digits with a double zero, rows of
// equal height filling the parent. The point can be hidden; the keys take the theme's primary
// colour unless the caller gives one.
class VelkoKeyPad1 : public KeyRows
{
    Q_OBJECT
public:
    using OnChange = std::function<void(const QString &)>;
    VelkoKeyPad1(OnChange onChange, const QString &text, bool hideDot = false,
        std::optional<QColor> btnBg = std::nullopt, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // The digit keys as laid out: "7" ... "3", "0", "." (unless hidden), "00".
    const QStringList &keys() const { return m_keys; }
    bool hideDot() const { return m_hideDot; }
    QColor btnBg() const { return m_btnBg.value_or(QColor()); }
    // "C", backLabel() or one of keys().
    KeyPadKey *key(const QString &label) const;

    // One key; with the backspace icon in place of its label when asked.
    KeyPadKey *btnUI(const QString &label, bool icon = false);
    // Applies one press and hands the whole text on.
    void clickFun(const QString &label);
    // A press that would make the text one `amount` refuses is refused with its message as a
    // snackbar; the text stays and nobody is called. Nothing is checked without one.
    void setAmountInput(const AmountInput &amount) { m_amount = amount; }
    // The back key's label: the translated "btn_back" when the pad was made.
    QString backLabel() const { return m_backLabel; }
    // The text after one press: "C" empties it, a second point is refused, back removes the last
    // character (the last one leaves it empty), anything else is appended.
    static QString pressed(const QString &text, const QString &label, const QString &backLabel);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void build();
    void place() override;

    OnChange m_onChange;
    QString m_text;
    bool m_hideDot;
    std::optional<QColor> m_btnBg;
    std::optional<AmountInput> m_amount;
    QString m_backLabel;
    QStringList m_keys {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ".", "00"};
    QList<QList<KeyPadKey *>> m_rows;
};
