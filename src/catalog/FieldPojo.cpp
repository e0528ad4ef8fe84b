/*
 * Converts one custom field between its full JSON, the shorter send JSON and a tblcustfields row,
 * and works out the state a form's input starts in. The options are the one nested part: toJson
 * writes them as an array, while the row holds that same array dumped to text. fromMap therefore
 * has to parse them again, and this is the only step on which it can fail.
 */
#include "catalog/FieldPojo.h"

#include "catalog/RecordText.h"

using JsonText::of;

// Unset becomes a JSON null, so the key is still written and a real 0 stays distinct from no
// number.
static Json ofInt(const std::optional<qint64> &v)
{
    return v ? Json(*v) : Json(nullptr);
}

std::optional<FieldPojo> FieldPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    FieldPojo f;
    f.id = r.integer("id");
    // Read after "id", so the send form's key wins when an object carries both.
    if (r.has("field_id"))
        f.id = r.integer("field_id");
    f.fieldBelongsTo = r.text("field_belongs_to");
    f.fieldName = r.text("field_name");
    f.fieldType = r.text("field_type");
    f.isRequired = r.integer("is_required");
    f.optionsData = r.list<OptionsData>("options_data", &OptionsData::fromJson);
    f.defaultValue = r.text("default_value");
    f.value = r.text("value");
    // No read above is checked on its own; finish decides at the end whether the field is
    // returned.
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
    // An absent list leaves the key out, while a set but empty one is written as an empty array.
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

QVariantMap FieldPojo::toMap() const
{
    QVariantMap m;
    m.insert(QStringLiteral("id"), id ? QVariant(*id) : QVariant());
    using RecordText::column;
    m.insert(QStringLiteral("field_belongs_to"), column(fieldBelongsTo));
    m.insert(QStringLiteral("field_name"), column(fieldName));
    m.insert(QStringLiteral("field_type"), column(fieldType));
    m.insert(QStringLiteral("default_value"), column(defaultValue));
    if (value)
        m.insert(QStringLiteral("value"), *value);
    // The flag is stored as text: 1 becomes "1", which fromMap parses back to 1.
    m.insert(QStringLiteral("is_required"), isRequired ? QVariant(QString::number(*isRequired)) : QVariant());
    // A set but empty list is left out too, so the row does not tell it from an absent one.
    if (optionsData && !optionsData->isEmpty())
        m.insert(QStringLiteral("options_data"), JsonText::dump(JsonText::array(*optionsData)));
    return m;
}

std::optional<FieldPojo> FieldPojo::fromMap(const QVariantMap &row, QString *error)
{
    FieldPojo f;
    const QVariant id = row.value(QStringLiteral("id"));
    // toLongLong turns a NULL into 0, which would then pass for a real id.
    if (id.isValid() && !id.isNull())
        f.id = id.toLongLong();
    f.fieldType = RecordText::fromColumn(row, "field_type");
    f.fieldName = RecordText::fromColumn(row, "field_name");
    f.fieldBelongsTo = RecordText::fromColumn(row, "field_belongs_to");
    bool isNumber = false;
    // A missing flag becomes an empty text, which does not parse, so isRequired stays unset
    // instead of turning into 0.
    const qint64 required = RecordText::fromColumn(row, "is_required").value_or(QString()).toLongLong(&isNumber);
    if (isNumber)
        f.isRequired = required;
    f.defaultValue = RecordText::fromColumn(row, "default_value");
    f.value = RecordText::fromColumn(row, "value");
    // An empty text, like a NULL one, leaves the choices absent.
    const OptText options = RecordText::fromColumn(row, "options_data");
    if (JsonText::filled(options)) {
        QString why;
        const std::optional<QList<OptionsData>> choices
            = JsonText::readListText<OptionsData>(*options, &OptionsData::fromJson, &why);
        if (!choices) {
            if (error)
                *error = QStringLiteral("options_data: ") + why;
            return std::nullopt;
        }
        f.optionsData = *choices;
    }
    return f;
}

FieldInput FieldPojo::inputFor(const OptText &fieldType, const OptText &defaultValue)
{
    static const QStringList textTypes = {QStringLiteral("input"), QStringLiteral("number"), QStringLiteral("textarea"),
        QStringLiteral("date_time_picker"), QStringLiteral("date_picker")};
    // A type matched by no branch below keeps Kind::None, and its default value is dropped.
    FieldInput in;
    const QString type = fieldType.value_or(QString());
    const QString initial = defaultValue.value_or(QString());
    if (textTypes.contains(type)) {
        in.kind = FieldInput::Kind::Text;
        in.text = initial;
    } else if (type == QLatin1String("radio_button")) {
        in.kind = FieldInput::Kind::Choice;
        in.text = initial;
    } else if (type == QLatin1String("checkbox")) {
        in.kind = FieldInput::Kind::Choices;
        // "a,b" gives the two choices "a" and "b". Splitting an empty text would give one empty
        // choice, hence the test.
        if (!initial.isEmpty())
            in.chosen = initial.split(QLatin1Char(','));
    }
    return in;
}
