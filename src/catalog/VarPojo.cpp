/*
 * Reads and writes a variation through one field table, and derives the stored table-order form
 * from the plain one by multiplying its amounts.
 */
#include "catalog/VarPojo.h"

namespace {
// Both fromJson and toJson walk this table, so a field added here is read and written alike.
const RecordText::TextField<VarPojo> kVarFields[] = {
    {&VarPojo::amount, "amount", nullptr, RecordText::Read::String},
    {&VarPojo::amountWt, "amount_wt", nullptr, RecordText::Read::String},
    {&VarPojo::id, "id", nullptr, RecordText::Read::String},
    {&VarPojo::name, "name", nullptr, RecordText::Read::String},
    {&VarPojo::quantity, "quantity", nullptr, RecordText::Read::String},
};

// An unset text leaves ok false and gives none, not 0.
std::optional<double> varNumber(const OptText &t)
{
    bool ok = false;
    const double d = t ? t->toDouble(&ok) : 0;
    return ok ? std::optional<double>(d) : std::nullopt;
}
} // namespace

std::optional<VarPojo> VarPojo::fromJson(const Json &obj, QString *error)
{
    std::optional<VarPojo> v = RecordText::fromJson<VarPojo>(obj, kVarFields, "variation", error);
    // A missing or blank quantity counts as one, so toDineinJson has a number to multiply by.
    if (v && !JsonText::filled(v->quantity))
        v->quantity = QStringLiteral("1");
    return v;
}

Json VarPojo::toJson() const
{
    return RecordText::toJson(*this, kVarFields);
}

std::optional<Json> VarPojo::toDineinJson(QString *error) const
{
    const auto qty = varNumber(quantity), each = varNumber(amount), eachWt = varNumber(amountWt);
    if (!qty || !each || !eachWt) {
        if (error)
            *error = QStringLiteral("modifier quantity or amount is not a number");
        return std::nullopt;
    }
    Json o = toJson();
    // Quantity 2 at 15 is stored as 30 while the quantity stays 2, so the stored amount is already
    // the line's total.
    o["amount"] = JsonText::toStd(JsonText::number(*qty * *each));
    o["amount_wt"] = JsonText::toStd(JsonText::number(*qty * *eachWt));
    return o;
}
