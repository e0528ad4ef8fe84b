/*
 * Reads and writes an address through one table of members and keys, and joins its parts into a
 * one-line text. Both directions walk the same table, so a new field needs one entry there.
 */
#include "orders/AddressPojo.h"

#include "catalog/RecordText.h"

namespace {
using RecordText::Read;
// Order matters: writing turns nulls into "" from index 5 on, which means landmark, home_no, state
// and zipcode. A field inserted above landmark shifts that border, and the index has to move with
// it.
const RecordText::TextField<AddressPojo> kAddressFields[] = {
    {&AddressPojo::latitude, "latitude", nullptr, Read::String},
    {&AddressPojo::longitude, "longitude", nullptr, Read::String},
    {&AddressPojo::address_tag, "address_tag", nullptr, Read::String},
    {&AddressPojo::address, "address", nullptr, Read::String},
    {&AddressPojo::city, "city", nullptr, Read::String},
    {&AddressPojo::landmark, "landmark", nullptr, Read::String},
    {&AddressPojo::home_no, "home_no", nullptr, Read::String},
    {&AddressPojo::state, "state", nullptr, Read::String},
    {&AddressPojo::zipcode, "zipcode", nullptr, Read::String},
};
// The parts the service expects as texts, written as "" when absent.
constexpr size_t kAddressTextsFrom = 5;
} // namespace

std::optional<AddressPojo> AddressPojo::fromJson(const Json &obj, QString *error)
{
    return RecordText::fromJson<AddressPojo>(obj, kAddressFields, "address", error);
}

Json AddressPojo::toJson() const
{
    Json j = RecordText::toJson(*this, kAddressFields);
    for (size_t i = kAddressTextsFrom; i < std::size(kAddressFields); ++i)
        if (j[kAddressFields[i].key].is_null())
            j[kAddressFields[i].key] = "";
    return j;
}

// Parts "12", "Park" and "Main St" give "12, Park, Main St"; an unset home_no or landmark drops
// out with its comma.
QString AddressPojo::addressText() const
{
    QString out;
    if (JsonText::filled(home_no))
        out += *home_no + QStringLiteral(", ");
    if (JsonText::filled(landmark))
        out += *landmark + QStringLiteral(", ");
    return out + address.value_or(QString());
}
