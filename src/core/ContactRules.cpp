/*
 * Judges phone and e-mail texts without changing them. phoneError() takes its digit range from
 * phoneLength(), which looks the dialling code up in a fixed table and otherwise derives a range
 * from the code's own length.
 */
#include "core/ContactRules.h"

#include "core/AppLocalizations.h"

#include <QHash>

namespace {

// National numbers of fixed length (without the trunk 0), for the countries whose plans are plain.
const QHash<QString, ContactRules::PhoneLength> &knownLengths()
{
    // Keys carry the plus sign: "91" without it misses the table and gets the general range.
    static const QHash<QString, ContactRules::PhoneLength> lengths {
        {QStringLiteral("+1"), {10, 10}},
        {QStringLiteral("+34"), {9, 9}},
        {QStringLiteral("+44"), {9, 10}},
        {QStringLiteral("+52"), {10, 10}},
        {QStringLiteral("+61"), {9, 9}},
        {QStringLiteral("+65"), {8, 8}},
        {QStringLiteral("+91"), {10, 10}},
        {QStringLiteral("+966"), {8, 9}},
        {QStringLiteral("+971"), {8, 9}},
    };
    return lengths;
}

// Accepts ASCII digits only, unlike QChar::isDigit(). An empty text passes, so callers check the
// length themselves.
bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

ContactRules::PhoneLength ContactRules::phoneLength(const QString &dial)
{
    const QString code = dial.trimmed();
    if (const auto known = knownLengths().constFind(code); known != knownLengths().cend())
        return *known;
    // A full number has at most 15 digits, its dialling code included.
    const QString codeDigits = code.startsWith(u'+') ? code.mid(1) : code;
    // "+353" has three digits and leaves 4 to 12. An empty or malformed code counts as one digit,
    // which gives the widest range, 4 to 14.
    const int codeLength
        = !codeDigits.isEmpty() && codeDigits.size() <= 3 && allDigits(codeDigits) ? int(codeDigits.size()) : 1;
    return {4, 15 - codeLength};
}

std::optional<QString> ContactRules::phoneError(const QString &text, const QString &dial)
{
    if (text.isEmpty())
        return std::nullopt;
    const PhoneLength length = phoneLength(dial);
    if (allDigits(text) && text.size() >= length.least && text.size() <= length.most)
        return std::nullopt;
    // Shows "10" for "+91" and "8-9" for "+971".
    const QString digits = length.least == length.most ? QString::number(length.most)
                                                       : QStringLiteral("%1-%2").arg(length.least).arg(length.most);
    return tr_("invalid_phone").arg(digits);
}

bool ContactRules::isEmail(const QString &text)
{
    // Zero or less covers both a missing "@" and one with no name before it.
    const qsizetype at = text.indexOf(u'@');
    if (at <= 0 || text.indexOf(u'@', at + 1) >= 0)
        return false;
    for (const QChar c : text)
        if (c.isSpace())
            return false;
    const QString domain = text.mid(at + 1);
    const qsizetype dot = domain.indexOf(u'.');
    return dot > 0 && !domain.endsWith(u'.') && !domain.contains(QStringLiteral(".."));
}
