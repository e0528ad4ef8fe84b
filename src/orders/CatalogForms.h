#pragma once

#include "core/Json.h"

// The catalog records that order lines carry (chosen modifiers, modifier options, line taxes,
// combo members), kept in their JSON forms: the lines only read, store and pass them on.
namespace CatalogForms {

// Chosen modifier {"amount", "amount_wt", "id", "name", "quantity"}; texts, quantity "1" when
// missing or empty.
std::optional<Json> readVar(const Json &obj, QString *error);
// The table-order form: amounts multiplied by the quantity; fails unless all three are numbers.
std::optional<Json> varDinein(const Json &var, QString *error);

// Modifier option {"preid", "pretype", "prenm", "preprice", "type"}.
std::optional<Json> readPre(const Json &obj, QString *error);

// Line tax in its local form {"id", "txt", "val", "tax_amount", "tax_value"}, all as text.
std::optional<Json> readTaxLocal(const Json &obj, QString *error);

// Combo or package member {"item_id", "item_name", "qty"}.
std::optional<Json> readCombo(const Json &obj, QString *error);

Json array(const QList<Json> &items);

} // namespace CatalogForms
