#include "core/InstallationSettings.h"

#include "core/AppPaths.h"

#include <QSettings>
#include <optional>

namespace {
std::optional<InstallationSettings> &cached()
{
    static std::optional<InstallationSettings> s;
    return s;
}
} // namespace

const InstallationSettings &InstallationSettings::instance()
{
    if (!cached())
        cached() = load();
    return *cached();
}

void InstallationSettings::reload()
{
    cached() = load();
}

InstallationSettings InstallationSettings::load()
{
    QSettings ini(AppPaths::filePath(QStringLiteral("installation.ini")), QSettings::IniFormat);
    auto text = [&](const char *key, const char *def = "") {
        return ini.value(QLatin1String(key), QString::fromLatin1(def)).toString().trimmed();
    };
    InstallationSettings s;
    s.backOfficeUrl = text("backoffice/base_url", "https://backoffice.tavikorn.com/");
    if (!s.backOfficeUrl.endsWith(u'/'))
        s.backOfficeUrl += u'/';
    s.notificationHost = text("backoffice/notification_host", "notify.tavikorn.com");
    s.requestTimeoutMs = ini.value(QStringLiteral("backoffice/request_timeout_ms"), 60000).toInt();
    if (s.requestTimeoutMs <= 0)
        s.requestTimeoutMs = 60000;
    s.defaultPin = text("security/default_pin");
    s.storeLink = text("links/store", "https://tavikorn.com/download");
    s.merchantAndroidUrl = text("links/merchant_android", "https://tavikorn.com/merchant/android");
    s.merchantIosUrl = text("links/merchant_ios", "https://tavikorn.com/merchant/ios");
    s.supportWhatsapp = text("links/support_whatsapp");
    s.supportPhone = text("links/support_phone");
    s.supportEmail = text("links/support_email", "support@tavikorn.com");
    s.helpUrl = text("links/help", "https://tavikorn.com/help");
    s.receiptSiteUrl = text("links/receipt_site", "https://receipt.tavikorn.com");
    while (s.receiptSiteUrl.endsWith(u'/'))
        s.receiptSiteUrl.chop(1);
    s.termsUrl = text("links/terms", "https://tavikorn.com/terms");
    s.mapsApiKey = text("maps/api_key");
    s.storageBucketUrl = text("storage/bucket_url");
    s.storageAccessKey = text("storage/access_key");
    s.storageSecretKey = text("storage/secret_key");
    s.storageRegion = text("storage/region");
    bool portOk = false;
    const uint lanPort = ini.value(QStringLiteral("lan/port"), 80).toUInt(&portOk);
    if (portOk && lanPort <= 65535)
        s.lanPort = quint16(lanPort);
    return s;
}
