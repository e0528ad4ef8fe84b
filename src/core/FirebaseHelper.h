#pragma once

#include <QString>

// Analytics hook kept for the places that call it; this build sends nothing anywhere.
class FirebaseHelper
{
public:
    void sendAnalyticsEvent(const QString &) { }
};
