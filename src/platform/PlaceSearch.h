#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// Place autocomplete and place details of a maps web service.
class PlaceSearch
{
public:
    struct Prediction {
        QString placeId;
        QString description;
    };
    struct Component {
        QString longName;
        QStringList types;
    };
    struct Details {
        QString name;
        std::optional<double> latitude;
        std::optional<double> longitude;
        QList<Component> components;
    };
    struct Query {
        QString input;
        QString language = QStringLiteral("en");
        QString types = QStringLiteral("(cities)");
        QString country; // two-letter code the results are limited to
    };

    virtual ~PlaceSearch();
    // False when no key is installed: callers let the user type the place instead.
    virtual bool available() const = 0;
    // Empty on any failure.
    virtual QCoro::Task<QList<Prediction>> autocomplete(Query query) = 0;
    virtual QCoro::Task<std::optional<Details>> details(QString placeId) = 0;

    // Outside text goes in as encoded query values only.
    static QUrl autocompleteUrl(const Query &query, const QString &key);
    static QUrl detailsUrl(const QString &placeId, const QString &key);
    static QList<Prediction> readPredictions(const Json &reply);
    static std::optional<Details> readDetails(const Json &reply);
};

// Google Places web service with the installation's maps key.
class DesktopPlaceSearch : public PlaceSearch
{
public:
    bool available() const override;
    QCoro::Task<QList<Prediction>> autocomplete(Query query) override;
    QCoro::Task<std::optional<Details>> details(QString placeId) override;
};
