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
    void collect(const QString &character);

    std::function<void(const QString &)> m_onScan;
    int m_maxGapMs;
    QStringList m_chars;
    std::optional<qint64> m_lastMs;
};
