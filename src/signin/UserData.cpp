/*
 * Picks the name and resellerId out of a brand account. The other keys, more than twenty, are read
 * and their values dropped; one reader goes over them all, and its finish gives the account or the
 * error.
 */
#include "signin/UserData.h"

std::optional<UserData> UserData::fromJson(const Json &j, QString *error)
{
    JsonText::Reader r(j);
    UserData u;
    // Unused here, but a wrong type means a reply we do not understand.
    for (const char *key : {"id", "no_of_outlets"})
        r.integer(key);
    u.name = r.text("name");
    for (const char *key : {"uniqueid", "email", "avatar_url", "approx_outlets", "phone_number", "city", "country",
             "country_code", "latitude", "longitude", "contact_person_name", "contact_person_number", "timezone_id",
             "address", "via", "platform_type", "device_details", "status", "created_at", "updated_at"})
        r.text(key);
    u.resellerId = r.form("reseller_id");
    return r.finish(std::move(u), "user_data", error);
}
