#pragma once

#include <QString>

// The digits typed on a four-digit PIN pad. The code is handed on once, when the fourth digit
// arrives; further digits are ignored until one is deleted.
class PinPad
{
public:
    static constexpr int LENGTH = 4;

    // True when this digit completed the code. Anything but a digit 0-9 is ignored.
    bool press(QChar digit);
    // Removes the last digit; nothing while no digit is typed.
    void removeLast();
    // Every digit gone: a refused code is typed again from the start.
    void clear() { m_code.clear(); }

    QString code() const { return m_code; }
    int count() const { return int(m_code.size()); }
    bool isComplete() const { return m_code.size() == LENGTH; }
    // The key below the digits deletes only while something is typed.
    bool canDelete() const { return !m_code.isEmpty(); }

private:
    QString m_code;
};
