#pragma once

#include <QString>

// Values fixed for one installation, read from "installation.ini" in the application-support
// directory. Non-secret values have compiled-in defaults; secrets (PIN, keys) have none.
class InstallationSettings
{
public:
    static const InstallationSettings &instance();
    // Reads the file again (tests write one and reload).
    static void reload();

    QString backOfficeUrl; // scheme, host and closing "/"
    QString notificationHost; // host of the order-notification socket
    QString defaultPin; // default PIN of protected actions; "" when none is installed
    QString storeLink; // the application's store link, in the share text
    QString merchantAndroidUrl;
    QString merchantIosUrl;
    QString supportWhatsapp; // phone number of the support chat
    QString supportPhone;
    QString supportEmail;
    QString helpUrl;
    QString receiptSiteUrl; // the web site showing stored receipts, without a closing "/"
    QString termsUrl;
    QString mapsApiKey;
    QString storageBucketUrl;
    QString storageAccessKey;
    QString storageSecretKey;
    QString storageRegion;
    int requestTimeoutMs = 60000;
    // The local order server's port; handhelds expect 80. 0 takes a free one.
    quint16 lanPort = 80;

private:
    static InstallationSettings load();
};
