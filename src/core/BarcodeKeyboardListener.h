#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QKeyEvent;

// Keyboard-wedge scanners type a code in a quick burst and end it with Enter. This listens to
// every key press of the application, wherever the focus is, and hands each burst to onScan as
// one text (possibly empty). A gap of more than maxGapMs between two keys starts a new burst.
// Screens own one while they are shown and ignore scans while hidden.
//
// The gap is the one between the presses, as the window system stamped them, not between the
// moments the event loop got to the keys: a screen busy filtering on each keystroke hands typed
// keys on back to back, and hands a scanner's keys on far apart. Only keys without a stamp are
// timed on Platform::clock() as they arrive.
class BarcodeKeyboardListener : public QObject
{
    Q_OBJECT
public:
    explicit BarcodeKeyboardListener(
        std::function<void(const QString &)> onScan, int maxGapMs = 100, QObject *parent = nullptr);
    ~BarcodeKeyboardListener() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The character a key contributes: "\n" for Enter, "" for keys without text, none for keys
    // that do not count.
    static std::optional<QString> characterOf(const QKeyEvent &event);
    // When a key was pressed: the window system's stamp (0 when the event has none) and the
    // clock's reading as it arrived.
    struct KeyTime {
        quint64 stamp = 0;
        qint64 arrivedMs = 0;
    };
    bool startsNewBurst(const KeyTime &key) const;
    void collect(const QString &character, KeyTime key);

    std::function<void(const QString &)> m_onScan;
    int m_maxGapMs;
    QStringList m_chars;
    std::optional<KeyTime> m_last;
};
