#pragma once

#include "catalog/DBCustFields.h"
#include "catalog/FieldPojo.h"
#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QStringList>

// The outlet's custom fields and the customers the search finds, as the customer form tests
// and pictures use them.
namespace CustomerFormFixture {

inline FieldPojo field(qint64 id, const QString &type, const QString &name, bool required,
    const QStringList &options = {}, const OptText &defaultValue = std::nullopt)
{
    FieldPojo f;
    f.id = id;
    f.fieldBelongsTo = QStringLiteral("customer");
    f.fieldName = name;
    f.fieldType = type;
    f.isRequired = required ? 1 : 0;
    if (!options.isEmpty()) {
        QList<OptionsData> choices;
        for (const QString &o : options)
            choices.append(OptionsData {o});
        f.optionsData = choices;
    }
    f.defaultValue = defaultValue;
    return f;
}

// Stores the definitions, as the master-data download would.
inline bool storeFields(const QList<FieldPojo> &fields)
{
    for (const FieldPojo &f : fields)
        if (DBCustFields::addField(f) < 0)
            return false;
    return true;
}

// One field of each type the form shows, ids 1 to 7, none required.
inline QList<FieldPojo> oneOfEach()
{
    return {field(1, "input", "Company", false), field(2, "number", "Party size", false),
        field(3, "textarea", "Allergies", false), field(4, "date_picker", "Anniversary", false),
        field(5, "date_time_picker", "Call back at", false),
        field(6, "radio_button", "Seating", false, {"Indoor", "Terrace"}, QStringLiteral("Indoor")),
        field(7, "checkbox", "Diet", false, {"Vegetarian", "Vegan", "Gluten free"})};
}

inline Json address(const char *homeNo, const char *street)
{
    return {{"latitude", "18.51"}, {"longitude", "73.85"}, {"address_tag", "Home"}, {"address", street},
        {"city", "Pune"}, {"landmark", ""}, {"home_no", homeNo}, {"state", "Maharashtra"}, {"zipcode", "411000"}};
}

// A customer as search_customer sends one, with every part the form takes.
inline Json asha()
{
    return {{"id", 101}, {"name", "Asha Patil"}, {"address", "10 FC Road"},
        {"address_json", Json::array({address("1A", "10 FC Road"), address("2B", "4 MG Road")})},
        {"email", "asha@example.com"}, {"phone_no", "9820000001"}, {"tax_id", "27AAAPL0000C1Z5"}, {"points", "12"},
        {"birth_date", "1990-05-17"}, {"card_data", Json::array()},
        {"customer_custom_fields",
            Json::array({{{"field_id", 1}, {"field_belongs_to", "customer"}, {"value", "Tavikorn Labs"}},
                {{"field_id", 6}, {"field_belongs_to", "customer"}, {"value", "Terrace"}},
                {{"field_id", 7}, {"field_belongs_to", "customer"}, {"value", "Vegan,Gluten free"}}})}};
}

// A customer with a name and a phone only, and the service's empty birth date.
inline Json ravi()
{
    return {{"id", 102}, {"name", "Ravi Kumar"}, {"address", ""}, {"email", ""}, {"phone_no", "9820000002"},
        {"tax_id", nullptr}, {"points", "0"}, {"birth_date", "0000-00-00"}, {"card_data", Json::array()}};
}

// A customer_analytics reply with every figure, two outlets and one favourite dish.
inline Json figures(const char *phone)
{
    return {{"success", 1}, {"name", "Asha Patil"}, {"phone_no", phone}, {"email", "asha@example.com"},
        {"points", "120"}, {"address", ""}, {"tax_id", nullptr}, {"total_orders", 14}, {"total_spend_amount", "5230.5"},
        {"outlet_visited",
            Json::array({{{"rest_id", 4}, {"rest_name", "Bistro"}, {"sales_amt", 4100}, {"city", "Pune"}},
                {{"rest_id", 7}, {"rest_name", "Cafe"}, {"sales_amt", "1130.5"}, {"city", "Mumbai"}}})},
        {"last_order_time", "2026-03-14 13:05:00"}, {"last_order_no", 88}, {"last_order_amount", "410"},
        {"last_order_outlet", "Bistro"},
        {"top_items",
            Json::array({{{"dish_name", "Tea"}, {"quantity", 3}, {"total_amount", "90"}, {"total_average", "30"}}})}};
}

template <typename T> QCoro::Task<T> ready(T value)
{
    co_return value;
}

} // namespace CustomerFormFixture
