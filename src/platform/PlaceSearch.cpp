#include "platform/PlaceSearch.h"

#include "core/InstallationSettings.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

const QString kBase = QStringLiteral("https://maps.googleapis.com/maps/api/place/");

QUrl withQuery(const QString &path, const QList<QPair<QString, QString>> &items)
{
    QUrl url(kBase + path);
    QByteArray q;
    for (const auto &[k, v] : items) {
        if (!q.isEmpty())
            q += '&';
        q += k.toLatin1() + '=' + QUrl::toPercentEncoding(v);
    }
    url.setQuery(QString::fromLatin1(q), QUrl::StrictMode);
    return url;
}

QString text(const Json &obj, const char *key)
{
    if (!obj.is_object() || !obj.contains(key) || !obj[key].is_string())
        return QString();
    return JsonText::fromStd(obj[key].get<std::string>());
}

std::optional<double> number(const Json &obj, const char *key)
{
    if (!obj.is_object() || !obj.contains(key) || !obj[key].is_number())
        return std::nullopt;
    return obj[key].get<double>();
}

QNetworkAccessManager &manager()
{
    static QNetworkAccessManager nam;
    return nam;
}

// The key travels in the address, so neither the address nor the error text is ever logged.
QCoro::Task<Json> fetch(QUrl url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(InstallationSettings::instance().requestTimeoutMs);
    QNetworkReply *reply = manager().get(request);
    co_await qCoro(reply).waitForFinished();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        co_return Json();
    co_return JsonText::parse(reply->readAll()).value_or(Json());
}

} // namespace

PlaceSearch::~PlaceSearch() = default;

QUrl PlaceSearch::autocompleteUrl(const Query &query, const QString &key)
{
    QList<QPair<QString, QString>> items {{QStringLiteral("input"), query.input},
        {QStringLiteral("language"), query.language}, {QStringLiteral("types"), query.types}};
    if (!query.country.isEmpty())
        items.append({QStringLiteral("components"), QStringLiteral("country:") + query.country});
    items.append({QStringLiteral("key"), key});
    return withQuery(QStringLiteral("autocomplete/json"), items);
}

QUrl PlaceSearch::detailsUrl(const QString &placeId, const QString &key)
{
    return withQuery(QStringLiteral("details/json"),
        {{QStringLiteral("place_id"), placeId},
            {QStringLiteral("fields"), QStringLiteral("name,geometry,address_component")},
            {QStringLiteral("key"), key}});
}

QList<PlaceSearch::Prediction> PlaceSearch::readPredictions(const Json &reply)
{
    QList<Prediction> out;
    if (!reply.is_object() || !reply.contains("predictions") || !reply["predictions"].is_array())
        return out;
    for (const Json &p : reply["predictions"]) {
        Prediction pr {text(p, "place_id"), text(p, "description")};
        if (!pr.placeId.isEmpty())
            out.append(pr);
    }
    return out;
}

std::optional<PlaceSearch::Details> PlaceSearch::readDetails(const Json &reply)
{
    if (!reply.is_object() || !reply.contains("result") || !reply["result"].is_object())
        return std::nullopt;
    const Json &r = reply["result"];
    Details d;
    d.name = text(r, "name");
    if (r.contains("geometry") && r["geometry"].is_object() && r["geometry"].contains("location")) {
        const Json &loc = r["geometry"]["location"];
        d.latitude = number(loc, "lat");
        d.longitude = number(loc, "lng");
    }
    if (r.contains("address_components") && r["address_components"].is_array()) {
        for (const Json &c : r["address_components"]) {
            Component comp {text(c, "long_name"), {}};
            if (c.is_object() && c.contains("types") && c["types"].is_array())
                for (const Json &t : c["types"])
                    if (t.is_string())
                        comp.types.append(JsonText::fromStd(t.get<std::string>()));
            d.components.append(comp);
        }
    }
    return d;
}

bool DesktopPlaceSearch::available() const
{
    return !InstallationSettings::instance().mapsApiKey.isEmpty();
}

QCoro::Task<QList<PlaceSearch::Prediction>> DesktopPlaceSearch::autocomplete(Query query)
{
    if (!available())
        co_return {};
    const Json reply = co_await fetch(autocompleteUrl(query, InstallationSettings::instance().mapsApiKey));
    co_return readPredictions(reply);
}

QCoro::Task<std::optional<PlaceSearch::Details>> DesktopPlaceSearch::details(QString placeId)
{
    if (!available())
        co_return std::nullopt;
    const Json reply = co_await fetch(detailsUrl(placeId, InstallationSettings::instance().mapsApiKey));
    co_return readDetails(reply);
}
