#pragma once

#include "customers/OptionsData.h"

#include <QVariantMap>

// One custom field of the outlet with the customer's answer. Stored copies keep the whole
// field (toJson); what goes to the service carries only id, owner and answer (toSendJson).
struct FieldPojo {
    std::optional<qint64> id {};
    OptText fieldBelongsTo {};
    OptText fieldName {};
    std::optional<qint64> isRequired {}; // 1 = an answer is required
    OptText fieldType {};
    std::optional<QList<OptionsData>> optionsData {};
    OptText defaultValue {};
    OptText value {};

    // Takes both the full form ("id") and the send form ("field_id").
    static std::optional<FieldPojo> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
    Json toSendJson() const;
    // The tblcustfields row: the id is the row key; value and options only when set.
    QVariantMap toMap() const;
};
