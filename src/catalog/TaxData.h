#pragma once

#include "core/Json.h"

// One tax of a dish, category or cart line. The service form is what the dish row keeps; the
// local form is what cart lines, stored table orders and local-server messages carry.
class TaxData
{
public:
    QString id;
    QString text;
    QString value; // rate in percent
    QString taxAmount; // "1" the price includes this tax, "0" it is added
    QString taxValue = QStringLiteral("0");

    // Every key is read as its text form; only a value that is not an object fails.
    static std::optional<TaxData> fromJson(const Json &obj, QString *error = nullptr);
    static std::optional<TaxData> fromLocalJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
    Json toLocalJson() const;
};
