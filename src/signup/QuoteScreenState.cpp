/*
 * Holds the quote request's values, loads its type and country lists and sends the finished form.
 * getInfo comes first, as it sets restId; fetchTypes then fills the lists and the starting
 * choices, and sendQuote builds its request from whatever is chosen by then.
 */
#include "signup/QuoteScreenState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "signin/adminAPI.h"
#include "signin/authenticationAPI.h"
#include "signup/FormRules.h"

// Without a stored restaurant id nothing is prefilled, and the empty restId leaves the business
// type open to choice.
void QuoteScreenState::getInfo()
{
    restId = KeyConst::retriveString(SettingKey::RestId);
    if (restId.isEmpty())
        return;
    name = KeyConst::retriveString(SettingKey::RestaurantName);
    phone = KeyConst::retriveString(SettingKey::RestaurantPhone);
    address = KeyConst::retriveString(SettingKey::RestaurantAddress);
}

QCoro::Task<void> QuoteScreenState::fetchTypes()
{
    UiHook::current().showProgress();
    types.clear();
    countries.clear();
    chosenType = Type();
    chosenCountry = Country();
    const QString storedType = KeyConst::retriveString(SettingKey::BusinessType);

    const QList<Type> fetched = co_await adminAPI::getTypes(false);
    // An empty answer leaves the type list empty, without even the fixed entry. Otherwise the
    // fixed entry comes first, so a stored type of 1 selects it even if the service also lists an
    // id 1. A stored id that matches nothing leaves chosenType blank.
    if (!fetched.isEmpty()) {
        types.append(Type {QStringLiteral("1"), QString::fromLatin1(kFineDineType)});
        types.append(fetched);
        for (const Type &t : std::as_const(types)) {
            if (t.id == storedType) {
                chosenType = t;
                break;
            }
        }
    }

    const Json reply = co_await authenticationAPI::getCountry();
    if (reply.is_array()) {
        // The "choose one" entry goes in before the countries, so first() below is valid even for
        // an empty array. Its id 0 is what countryError refuses.
        countries.append(Country {QStringLiteral("0"), tr_("select_country")});
        for (const Json &c : reply)
            if (c.is_object())
                countries.append(
                    Country {JsonText::get(c, "id", QString(), true), JsonText::get(c, "name", QString(), true)});
        chosenCountry = countries.first();
    }
    UiHook::current().hideProgress();
}

// Skips the "choose one" entry; an empty list simply stays empty.
QList<QuoteScreenState::Country> QuoteScreenState::offeredCountries() const
{
    return countries.mid(1);
}

std::optional<QString> QuoteScreenState::countryError() const
{
    // No list at all (a failed download) is refused like the "choose one" entry.
    if (chosenCountry.id.isEmpty() || chosenCountry.id == u"0")
        return tr_("empty_country");
    return std::nullopt;
}

api_service::Form QuoteScreenState::requestForm() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("phone"), phone}, {QStringLiteral("email"), email},
        {QStringLiteral("country_id"), chosenCountry.id}, {QStringLiteral("city"), city},
        {QStringLiteral("address"), address}, {QStringLiteral("business_type_id"), chosenType.id}};
}

// Ends in one of three ways: a reply without success, or one marked as no network or failure,
// returns false with no message from here; success 1 shows the thank-you text and returns true;
// another value shows the failure text and returns false.
QCoro::Task<bool> QuoteScreenState::sendQuote()
{
    const Json reply = co_await adminAPI::addQuote(requestForm());
    if (!reply.contains("success") || api_service::isNoNetwork(reply) || api_service::isFailure(reply))
        co_return false;
    if (FormRules::accepted(reply)) {
        ApiResponse::showMsg(tr_("quote_added"));
        co_return true;
    }
    ApiResponse::showMsg(tr_("quote_add_fail"));
    co_return false;
}
