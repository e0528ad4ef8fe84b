#include "customers/FieldPojo.h"

using JsonText::of;

static Json ofInt(const std::optional<qint64> &v)
{
    return v ? Json(*v) : Json(nullptr);
}

std::optional<FieldPojo> FieldPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    FieldPojo f;
    f.id = r.integer("id");
    if (r.has("field_id"))
        f.id = r.integer("field_id");
    f.fieldBelongsTo = r.text("field_belongs_to");
    f.fieldName = r.text("field_name");
    f.fieldType = r.text("field_type");
    f.isRequired = r.integer("is_required");
    f.optionsData = r.list<OptionsData>("options_data", [](const Json &e, QString *why) -> std::optional<OptionsData> {
        JsonText::Reader o(e);
        OptionsData d {o.text("option_text")};
        if (!o.ok()) {
            *why = o.error();
            return std::nullopt;
        }
        return d;
    });
    f.defaultValue = r.text("default_value");
    f.value = r.text("value");
    return r.finish(std::move(f), "custom field", error);
}

Json FieldPojo::toJson() const
{
    Json j = Json::object();
    j["id"] = ofInt(id);
    j["field_belongs_to"] = of(fieldBelongsTo);
    j["field_name"] = of(fieldName);
    j["is_required"] = ofInt(isRequired);
    j["field_type"] = of(fieldType);
    if (optionsData)
        j["options_data"] = JsonText::array(*optionsData);
    j["default_value"] = of(defaultValue);
    j["value"] = of(value);
    return j;
}

Json FieldPojo::toSendJson() const
{
    Json j = Json::object();
    j["field_id"] = ofInt(id);
    j["field_belongs_to"] = of(fieldBelongsTo);
    j["value"] = of(value);
    return j;
}

static QVariant col(const OptText &t)
{
    return t ? QVariant(*t) : QVariant();
}

QVariantMap FieldPojo::toMap() const
{
    QVariantMap m;
    m.insert(QStringLiteral("id"), id ? QVariant(*id) : QVariant());
    m.insert(QStringLiteral("field_belongs_to"), col(fieldBelongsTo));
    m.insert(QStringLiteral("field_name"), col(fieldName));
    m.insert(QStringLiteral("field_type"), col(fieldType));
    m.insert(QStringLiteral("default_value"), col(defaultValue));
    if (value)
        m.insert(QStringLiteral("value"), *value);
    m.insert(QStringLiteral("is_required"), isRequired ? QVariant(QString::number(*isRequired)) : QVariant());
    if (optionsData && !optionsData->isEmpty())
        m.insert(QStringLiteral("options_data"), JsonText::dump(JsonText::array(*optionsData)));
    return m;
}
