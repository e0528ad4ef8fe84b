#pragma once

#include "core/Json.h"

// One cash in or out entry of the cash day, values as the service sends them (as text). The ids
// are always text (a number in its text form, missing or null as ""); any other value the entry
// lacks, or holds as null, is absent, and a number is taken in its text form.
struct CashFlowData {
    QString id;
    OptText dateTime;
    OptText cashAmount;
    OptText type; // "cr" cash in, "dr" cash out
    OptText username;
    OptText description;
    QString payMode; // the payment mode's id
    OptText paymentMode; // its name
    QString catId;
    OptText categoryName;

    static std::optional<CashFlowData> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
};
