/*
 * Decides character by character whether a text is ASCII digits with at most one point: "12.5"
 * passes, while "1.2.3" fails at its second point.
 */
#include "ui/fields/DecimalTextInputFormatter.h"

bool DecimalTextInputFormatter::accepts(const QString &text)
{
    bool point = false;
    for (QChar c : text) {
        if (c == u'.') {
            if (point)
                return false;
            point = true;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

QValidator::State DecimalTextInputFormatter::validate(QString &input, int &) const
{
    return accepts(input) ? Acceptable : Invalid;
}
