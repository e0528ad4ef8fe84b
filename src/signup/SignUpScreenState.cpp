/*
 * Keeps the sign-up values and turns them into requests. fetchTypes fills the device details and
 * business types, the picked country and the fetched place fill the location fields, and
 * requestForm gathers it all for registerBrand to post. Both chooseCountry and applyPlace write
 * country, so the later call wins. registerBrand shows the server's messages itself but reports
 * closing and the success page as an Outcome for its caller to act on.
 */
#include "signup/SignUpScreenState.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "platform/DeviceInfo.h"
#include "platform/Platform.h"
#include "signin/adminAPI.h"
#include "signup/FormRules.h"

#include <QSysInfo>
#include <QThread>

QCoro::Task<void> SignUpScreenState::fetchTypes()
{
    // Filled before the request suspends, so the details are there even when no types come back.
    deviceDetails = buildDeviceDetails();
    const QList<Type> fetched = co_await adminAPI::getTypes();
    // An empty reply keeps the earlier list and choice; first() below also needs a list that is
    // not empty.
    if (fetched.isEmpty())
        co_return;
    types = fetched;
    chosenType = types.first();
}

QString SignUpScreenState::buildDeviceDetails()
{
    QString name, manufacturer, market;
#if defined(Q_OS_WIN)
    const QString pc = Platform::deviceInfo().computerName();
    // With the computer name "PC1" and 8 threads this gives "PC1 8".
    name = pc.isEmpty() ? QString() : pc + u' ' + QString::number(QThread::idealThreadCount());
    manufacturer = market = pc;
#elif defined(Q_OS_MACOS)
    name = Platform::deviceInfo().computerName();
    manufacturer = QSysInfo::machineHostName();
    market = Platform::deviceInfo().model();
#elif defined(Q_OS_LINUX)
    name = QSysInfo::productType();
    manufacturer = QSysInfo::prettyProductName();
    market = QSysInfo::productVersion();
#endif
    // The name decides alone: without it the result is an empty string rather than JSON, even when
    // the other two are known. A platform outside the three branches ends here too.
    if (name.isEmpty())
        return QString();
    const Json details {{"device_name", JsonText::toStd(name)}, {"manufacturer", JsonText::toStd(manufacturer)},
        {"market_name", JsonText::toStd(market)}};
    return JsonText::fromStd(details.dump());
}

void SignUpScreenState::chooseCountry(const CountryCode &c)
{
    dialCode = c.dial;
    country = c.name;
    countryCode = c.iso;
}

QString SignUpScreenState::phonePrefix() const
{
    if (dialCode.isEmpty())
        return QString();
    return dialCode + QStringLiteral(" (") + countryCode.toUpper() + u')';
}

PlaceSearch::Query SignUpScreenState::placeQuery(const QString &input) const
{
    PlaceSearch::Query q;
    q.input = input;
    q.country = countryCode.isEmpty() ? QStringLiteral("in") : countryCode.toLower();
    return q;
}

QCoro::Task<bool> SignUpScreenState::getplace(QString placeId)
{
    const std::optional<PlaceSearch::Details> place = co_await Platform::placeSearch().details(placeId);
    // On failure the user gets a message and the location fields keep their values, because
    // applyPlace runs only with a place.
    if (!place) {
        ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
        co_return false;
    }
    applyPlace(*place);
    co_return true;
}

void SignUpScreenState::applyPlace(const PlaceSearch::Details &place)
{
    AppConst::printLogString(u"place: "_qs + place.name);
    // A place without a location leaves the coordinates empty rather than sending stale ones.
    latitude = place.latitude ? JsonText::number(*place.latitude) : QString();
    longitude = place.longitude ? JsonText::number(*place.longitude) : QString();
    city = place.name;
    // Only country is replaced; dialCode and countryCode stay as picked. A place without a
    // "country" component leaves country as it was.
    for (const PlaceSearch::Component &c : place.components)
        if (c.types.contains(QStringLiteral("country")))
            country = c.longName;
}

api_service::Form SignUpScreenState::requestForm() const
{
    // The one phone value goes out twice, as the brand's and as the contact person's number.
    // "country_code" carries the dial code, such as "+91", not the ISO code.
    return {{QStringLiteral("email"), email}, {QStringLiteral("name"), brandName},
        {QStringLiteral("phone_number"), phone}, {QStringLiteral("type_of_business"), chosenType.id},
        {QStringLiteral("contact_person_name"), contactPersonName}, {QStringLiteral("contact_person_number"), phone},
        {QStringLiteral("address"), address}, {QStringLiteral("latitude"), latitude},
        {QStringLiteral("longitude"), longitude}, {QStringLiteral("country"), country}, {QStringLiteral("city"), city},
        {QStringLiteral("radiopre"), QStringLiteral("yes")}, {QStringLiteral("country_code"), dialCode},
        {QStringLiteral("approx_outlets"), approxOutlets}, {QStringLiteral("is_verified"), QStringLiteral("no")},
        {QStringLiteral("timezone_id"), QString()}, {QStringLiteral("platform_type"), KeyConst::getPlatform()},
        {QStringLiteral("device_details"), deviceDetails}};
}

QCoro::Task<SignUpScreenState::Outcome> SignUpScreenState::registerBrand()
{
    api_service::Form form = requestForm();
    Json logged = Json::object();
    for (const auto &[k, v] : form)
        logged[JsonText::toStd(k)] = JsonText::toStd(v);
    AppConst::printLogString(JsonText::fromStd(logged.dump()));
    // The form is moved away here, so anything that reads it has to come earlier.
    const Json reply = co_await adminAPI::brand_signup(std::move(form));
    Outcome out;
    // Without "success" the default Outcome goes back, so the screen stays open.
    if (!reply.contains("success"))
        co_return out;
    const QString msg = JsonText::get(reply, "msg", QString(), true);
    const bool hasMsg = !msg.isEmpty();
    if (FormRules::accepted(reply)) {
        out.close = true;
        // Acceptance closes the screen whatever the text is. "new" and "existing" also ask for the
        // success page, another text is shown as a message, and an empty one closes without
        // either.
        out.showSuccess = msg == u"new" || msg == u"existing";
        if (!out.showSuccess && hasMsg)
            ApiResponse::showMsg(msg);
    } else {
        ApiResponse::showMsg(hasMsg ? msg : tr_("txt_register_fail"));
    }
    co_return out;
}
