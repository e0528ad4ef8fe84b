#pragma once

#include <QValidator>

// Keeps ASCII digits only (an empty text included): anything else typed or pasted is dropped, and
// the cursor stays where it was among the digits.
class DigitsOnlyValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        QString digits;
        digits.reserve(input.size());
        int newPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c >= u'0' && c <= u'9')
                digits.append(c);
            else if (i < pos)
                --newPos;
        }
        input = digits;
        pos = newPos;
        return Acceptable;
    }
};
