#pragma once

#include <QValidator>

// Keeps ASCII digits and the first decimal point (an empty text, a lone point and a trailing one
// included): anything else typed or pasted is dropped, and the cursor stays where it was.
class DecimalTextInputFormatter : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int newPos = pos;
        bool point = false;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            const bool digit = c >= u'0' && c <= u'9';
            if (digit || (c == u'.' && !point)) {
                point = point || c == u'.';
                kept.append(c);
            } else if (i < pos) {
                --newPos;
            }
        }
        input = kept;
        pos = newPos;
        return Acceptable;
    }
};
