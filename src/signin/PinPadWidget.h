#pragma once

#include "signin/PinPad.h"

#include <QList>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;

// The four-digit PIN pad of the full-page PIN dialogs: an optional title, four circles, the
// digit keys and a delete key that shows its label only while a digit is typed. The code goes
// to `onComplete` when the fourth digit arrives; the digits stay until deleted or cleared.
class PinPadWidget : public QWidget
{
    Q_OBJECT
public:
    using OnComplete = std::function<void(const QString &code)>;

    explicit PinPadWidget(OnComplete onComplete, const QString &title = {}, QWidget *parent = nullptr);

    // Digits and Backspace (or Delete) typed on the page that holds the pad; false for any other key.
    bool handleKey(QKeyEvent *e);
    // The page's size: in landscape the keys keep to half its width and 0.6 of its height.
    void followPage(QSize page);
    // Empties the circles (after a refused code).
    void clear();

    const PinPad &pad() const { return m_pad; }
    QPushButton *digitKey(int digit) const { return m_digits.value(digit); }
    QPushButton *deleteKey() const { return m_delete; }

private:
    void press(QChar digit);
    void removeLast();
    void refresh();

    OnComplete m_onComplete;
    PinPad m_pad;
    QList<QLabel *> m_circles;
    QList<QPushButton *> m_digits;
    QPushButton *m_delete = nullptr;
    QWidget *m_keys = nullptr;
};
