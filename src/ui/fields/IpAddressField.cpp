/*
 * Supplies ready-made options for an address field, so that the forms using it share one keyboard
 * hint and one set of messages.
 */
#include "ui/fields/IpAddressField.h"

#include "core/AppLocalizations.h"
#include "core/IpAddress.h"

VelkoTextField::Options IpAddressField::options()
{
    VelkoTextField::Options opt;
    opt.maxLine = 1;
    opt.autofocus = true;
    opt.textInputType = Qt::ImhFormattedNumbersOnly;
    opt.validatorFun = [](const QString &text) -> std::optional<QString> {
        // Emptiness is tested first, so a blank field is not reported as invalid.
        if (text.isEmpty())
            return tr_("empty_ip_address");
        if (!IpAddress::isValid(text))
            return tr_("invalid_ip_address");
        return std::nullopt;
    };
    return opt;
}
