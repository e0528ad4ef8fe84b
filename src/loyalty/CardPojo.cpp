#include "loyalty/CardPojo.h"

#include "catalog/RecordText.h"

namespace {
using RecordText::Read;
// In the order the card is written.
const RecordText::TextField<CardPojo> kCardFields[] = {
    {&CardPojo::id, "id", nullptr, Read::Form},
    {&CardPojo::customer_id, "customer_id", nullptr, Read::Form},
    {&CardPojo::outlet_id, "outlet_id", nullptr, Read::Form},
    {&CardPojo::card_number, "card_number", nullptr, Read::String},
    {&CardPojo::card_issue_date, "card_issue_date", nullptr, Read::String},
    {&CardPojo::card_expiry_date, "card_expiry_date", nullptr, Read::String},
    {&CardPojo::created_at, "created_at", nullptr, Read::String},
    {&CardPojo::updated_at, "updated_at", nullptr, Read::String},
    {&CardPojo::current_balance, "current_balance", nullptr, Read::FormIfPresent},
};
} // namespace

std::optional<CardPojo> CardPojo::fromJson(const Json &obj, QString *error)
{
    return RecordText::fromJson<CardPojo>(obj, kCardFields, "card", error);
}

Json CardPojo::toJson() const
{
    return RecordText::toJson(*this, kCardFields);
}
