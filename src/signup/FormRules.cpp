/*
 * Checks form text and service replies; a check gives the translated message to show, or nullopt
 * when the text passes.
 */
#include "signup/FormRules.h"

#include "core/AppLocalizations.h"
#include "core/ContactRules.h"

std::optional<QString> FormRules::required(const QString &text, const char *emptyKey)
{
    if (text.isEmpty())
        return tr_(emptyKey);
    return std::nullopt;
}

// The check keeps only the pointer, so emptyKey must outlive it, as a string literal does.
FormRules::Check FormRules::requiredBy(const char *emptyKey)
{
    return [emptyKey](const QString &text) { return required(text, emptyKey); };
}

std::optional<QString> FormRules::email(const QString &text)
{
    if (text.isEmpty())
        return tr_("empty_email");
    if (!ContactRules::isEmail(text))
        return tr_("invalid_email");
    return std::nullopt;
}

bool FormRules::accepted(const Json &reply)
{
    return reply.is_object() && reply.contains("success") && JsonText::text(reply["success"]) == u"1";
}
