/*
 * Carries an address between JSON and optional texts, and joins three of its parts into one line
 * for display.
 */
#include "customers/AddressPojo.h"

std::optional<AddressPojo> AddressPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    AddressPojo a;
    a.latitude = r.text("latitude");
    a.longitude = r.text("longitude");
    a.address_tag = r.text("address_tag");
    a.address = r.text("address");
    a.city = r.text("city");
    a.landmark = r.text("landmark");
    a.home_no = r.text("home_no");
    a.state = r.text("state");
    a.zipcode = r.text("zipcode");
    return r.finish(std::move(a), "address", error);
}

Json AddressPojo::toJson() const
{
    using JsonText::of;
    // An absent landmark, home_no, state or zipcode goes out as an empty text, so these four keys
    // hold a string either way.
    const auto orEmpty = [](const OptText &t) { return Json(JsonText::toStd(t.value_or(QString()))); };
    Json j = Json::object();
    j["latitude"] = of(latitude);
    j["longitude"] = of(longitude);
    j["address_tag"] = of(address_tag);
    j["address"] = of(address);
    j["city"] = of(city);
    j["landmark"] = orEmpty(landmark);
    j["home_no"] = orEmpty(home_no);
    j["state"] = orEmpty(state);
    j["zipcode"] = orEmpty(zipcode);
    return j;
}

// Home number 12, landmark Old Mill and address High Street give "12, Old Mill, High Street". An
// unfilled part takes its comma with it, so without the landmark this reads "12, High Street".
QString AddressPojo::addressText() const
{
    QString out;
    if (JsonText::filled(home_no))
        out += *home_no + QStringLiteral(", ");
    if (JsonText::filled(landmark))
        out += *landmark + QStringLiteral(", ");
    return out + address.value_or(QString());
}
