#pragma once

#include <QString>
#include <optional>

// What the forms take as a customer's phone and e-mail. A phone is the national number alone, in
// digits: the outlet's dialling code (the `countrycode` setting) goes before it where a full number
// is needed (WhatsApp), so a sign, a blank or a letter in it makes a number nobody answers.
namespace ContactRules {

// How many digits a national number of the country of `dial` ("+91") has; where the code is
// unknown or not set, any length a full international number leaves (at most 15 digits in all).
struct PhoneLength {
    int least = 0;
    int most = 0;
};
PhoneLength phoneLength(const QString &dial);

// Why the text is no phone of the country of `dial` (the message to show), or none for a phone.
// An empty text is none of the rule's business.
std::optional<QString> phoneError(const QString &text, const QString &dial);

// One "@" with a name before it and a domain with a dot after it, without blanks.
bool isEmail(const QString &text);

} // namespace ContactRules
