#pragma once

#include "core/Json.h"

// One cash in or out entry of the cash day, values as the service sends them (as text); a value
// the entry lacks, or holds as null, is absent.
struct CashFlowData {
    OptText id;
    OptText dateTime;
    OptText cashAmount;
    OptText type;
    OptText username;
    OptText description;
    OptText payMode;
    OptText paymentMode;
    OptText catId;
    OptText categoryName;

    static std::optional<CashFlowData> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
};
