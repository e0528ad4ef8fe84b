#pragma once

#include "catalog/OptionsData.h"

#include <QStringList>
#include <QVariantMap>

// What a form's input of a custom field holds while the answer is typed or chosen: the text of a
// text input, the chosen option of a radio-button field, the chosen options of a check-box field.
struct FieldInput {
    enum class Kind {
        None, // a type no form shows
        Text, // input, number, textarea, date_picker, date_time_picker
        Choice, // radio_button
        Choices, // checkbox
    };
    Kind kind = Kind::None;
    QString text {}; // Text: the text; Choice: the chosen option, "" for none
    QStringList chosen {}; // Choices

    bool operator==(const FieldInput &) const = default;
};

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
    FieldInput input {}; // not written in any form

    // Takes both the full form ("id") and the send form ("field_id").
    static std::optional<FieldPojo> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
    Json toSendJson() const;
    // The tblcustfields row: the id is the row key; value and options only when set.
    QVariantMap toMap() const;
    // A tblcustfields row. A required flag that is NULL or no number reads as optional; none when
    // the stored choices are not a JSON list of choices.
    static std::optional<FieldPojo> fromMap(const QVariantMap &row, QString *error = nullptr);

    // The input a form starts with, from the field's type and default.
    static FieldInput inputFor(const OptText &fieldType, const OptText &defaultValue);
    void prepareInput() { input = inputFor(fieldType, defaultValue); }

    bool operator==(const FieldPojo &) const = default;
};
