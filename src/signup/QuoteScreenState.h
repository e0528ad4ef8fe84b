#pragma once

#include "core/Json.h"
#include "core/api_service.h"
#include "signin/Type.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The quote request form, without widgets.
class QuoteScreenState
{
public:
    struct Country {
        QString id;
        QString name;
    };

    QString name, phone, email, address, city;
    QList<Type> types;
    Type chosenType;
    QList<Country> countries;
    Country chosenCountry;
    QString restId;

    static constexpr const char *kFineDineType = "Self Order Fine Dine Restaurant/Cafe";

    // Prefills the name, phone and address of a signed-in outlet.
    void getInfo();
    // A signed-in outlet keeps the business type of its settings.
    bool canChooseType() const { return restId.isEmpty(); }
    QCoro::Task<void> fetchTypes();
    // Every country except the "choose one" entry.
    QList<Country> offeredCountries() const;
    std::optional<QString> countryError() const;

    api_service::Form requestForm() const;
    // True when the service accepted: the screen then closes.
    QCoro::Task<bool> sendQuote();
};
