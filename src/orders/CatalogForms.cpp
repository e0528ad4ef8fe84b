/*
 * Brings catalog records into fixed JSON forms with known keys. Each read function takes its
 * values through a reader into a new object and ends in finish, which decides between that object
 * and an error. varDinein works on the result of such a read and multiplies the amounts out.
 */
#include "orders/CatalogForms.h"

namespace CatalogForms {

using JsonText::of;

// Errors are gathered in the reader and looked at once, after all keys were read. On failure the
// partly filled object is dropped, and the reason is copied only if the caller passed a place for
// it.
static std::optional<Json> finish(const JsonText::Reader &r, Json out, QString *error)
{
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return out;
}

std::optional<Json> readVar(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    Json out = Json::object();
    out["amount"] = of(r.text("amount"));
    out["amount_wt"] = of(r.text("amount_wt"));
    out["id"] = of(r.text("id"));
    out["name"] = of(r.text("name"));
    // A missing or empty quantity becomes "1", so that varDinein can multiply by it: an amount of
    // 40 stays 40. The filled test must come before *qty, which may hold nothing.
    OptText qty = r.has("quantity") ? r.text("quantity") : std::nullopt;
    out["quantity"] = JsonText::toStd(JsonText::filled(qty) ? *qty : QStringLiteral("1"));
    return finish(r, std::move(out), error);
}

// Takes a JSON number or a text that is a number as a whole: "2.5" gives 2.5, while "", "2 pcs"
// and null give none.
static std::optional<double> decimal(const Json &v)
{
    if (v.is_number())
        return v.get<double>();
    if (!v.is_string())
        return std::nullopt;
    bool ok = false;
    const double d = JsonText::fromStd(v.get<std::string>()).toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<Json> varDinein(const Json &var, QString *error)
{
    // A missing key is read as null, which decimal refuses, so all three values must be there. The
    // argument has to be a JSON object, as readVar returns it.
    const auto qty = decimal(var.value("quantity", Json()));
    const auto amount = decimal(var.value("amount", Json()));
    const auto amountWt = decimal(var.value("amount_wt", Json()));
    if (!qty || !amount || !amountWt) {
        if (error)
            *error = QStringLiteral("modifier quantity or amount is not a number");
        return std::nullopt;
    }
    Json out = Json::object();
    // With quantity "2" and amount "15" the new amount is 30, and the quantity stays "2". The
    // result must therefore not be passed in again, or the amount would become 60.
    out["amount"] = JsonText::toStd(JsonText::number(*qty * *amount));
    out["amount_wt"] = JsonText::toStd(JsonText::number(*qty * *amountWt));
    out["id"] = var.value("id", Json());
    out["name"] = var.value("name", Json());
    out["quantity"] = var.value("quantity", Json());
    return out;
}

std::optional<Json> readPre(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    Json out = Json::object();
    // The values read with form are written as texts, while prenm and type may come out as null
    // when absent.
    out["preid"] = JsonText::toStd(r.form("preid"));
    out["pretype"] = JsonText::toStd(r.form("pretype"));
    out["prenm"] = of(r.text("prenm"));
    out["preprice"] = JsonText::toStd(r.form("preprice"));
    out["type"] = of(r.formIfPresent("type"));
    return finish(r, std::move(out), error);
}

std::optional<Json> readTaxLocal(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    Json out = Json::object();
    out["id"] = JsonText::toStd(r.form("id"));
    out["txt"] = JsonText::toStd(r.form("txt"));
    out["val"] = JsonText::toStd(r.form("val"));
    out["tax_amount"] = JsonText::toStd(r.form("tax_amount"));
    // The computed tax starts at "0" for a tax that has not been worked out yet.
    out["tax_value"] = JsonText::toStd(r.formIfPresent("tax_value").value_or(QStringLiteral("0")));
    return finish(r, std::move(out), error);
}

std::optional<Json> readCombo(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    Json out = Json::object();
    out["item_id"] = JsonText::toStd(r.form("item_id"));
    out["item_name"] = of(r.text("item_name"));
    out["qty"] = JsonText::toStd(r.form("qty"));
    return finish(r, std::move(out), error);
}

// Keeps the order of the items; an empty list gives an empty array, not null.
Json array(const QList<Json> &items)
{
    Json a = Json::array();
    for (const Json &e : items)
        a.push_back(e);
    return a;
}

} // namespace CatalogForms
