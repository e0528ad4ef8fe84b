#include "signin/UserData.h"

UserData UserData::fromJson(const Json &j)
{
    UserData u;
    JsonText::requireObject(j, "user_data");
    // Unused here, but a wrong type means a reply we do not understand.
    for (const char *key : {"id", "no_of_outlets"})
        JsonText::integerOrNull(j, key);
    u.name = JsonText::textOrNull(j, "name");
    for (const char *key : {"uniqueid", "email", "avatar_url", "approx_outlets", "phone_number", "city", "country",
             "country_code", "latitude", "longitude", "contact_person_name", "contact_person_number", "timezone_id",
             "address", "via", "platform_type", "device_details", "status", "created_at", "updated_at"})
        JsonText::textOrNull(j, key);
    u.resellerId = JsonText::get(j, "reseller_id");
    return u;
}
