#pragma once

#include "core/Json.h"

// One delivery address of a customer, every part a text or absent.
struct AddressPojo {
    OptText latitude {};
    OptText longitude {};
    OptText address_tag {}; // a label such as "Other"
    OptText address {};
    OptText city {};
    OptText landmark {};
    OptText home_no {};
    OptText state {};
    OptText zipcode {};

    static std::optional<AddressPojo> fromJson(const Json &obj, QString *error = nullptr);
    // The first five as they are (absent as null), the last four as "" when absent: the service
    // expects them as texts.
    Json toJson() const;
    // "house no, landmark, address", leaving out an empty house number or landmark.
    QString addressText() const;

    bool operator==(const AddressPojo &) const = default;
};
