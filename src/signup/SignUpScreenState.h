#pragma once

#include "core/Json.h"
#include "core/api_service.h"
#include "platform/PlaceSearch.h"
#include "signin/Type.h"
#include "signup/CountryCodes.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The sign-up form's values and requests, without widgets.
class SignUpScreenState
{
public:
    QString brandName, email, phone, contactPersonName, address;
    QString dialCode, countryCode, country; // from the dial-code picker; country also from the place
    QString city, latitude, longitude;
    QString approxOutlets = QStringLiteral("1");
    QString deviceDetails;
    QList<Type> types;
    Type chosenType;

    // Device details, then the business types; the first type is chosen.
    QCoro::Task<void> fetchTypes();
    static QString buildDeviceDetails();

    void chooseCountry(const CountryCode &c);
    // "+91 (IN)", or "" before a country is chosen.
    QString phonePrefix() const;

    // The city search: limited to the chosen country, "in" when none.
    PlaceSearch::Query placeQuery(const QString &input) const;
    // Fetches and applies the picked place; false when it could not be read.
    QCoro::Task<bool> getplace(QString placeId);
    void applyPlace(const PlaceSearch::Details &place);

    api_service::Form requestForm() const;

    struct Outcome {
        bool showSuccess = false; // the success page for the e-mail, then close
        bool close = false;
    };
    // Posts register_brand; says what the screen does next.
    QCoro::Task<Outcome> registerBrand();
};
