/*
 * Starts a FakeBackOffice, points the settings at it and, unless signedIn is false, saves an
 * outlet's ids.
 */
#pragma once

#include "FakeBackOffice.h"
#include "TestMain.h"
#include "core/KeyConst.h"

#include <QStringList>

// A back-office and the settings of a signed-in outlet.
struct SignupFixture {
    TestEnv env;
    FakeBackOffice bo;
    explicit SignupFixture(bool signedIn = true)
    {
        // Started before baseUrl() is read for the settings.
        bo.start();
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl(), "backoffice/request_timeout_ms=1000"});
        if (signedIn)
            for (const auto &[key, value] : {std::pair {"rest_id", "4"}, {"rest_uniq_id", "R4"}, {"brand_id", "7"}})
                KeyConst::saveString(QString::fromLatin1(key), QString::fromLatin1(value));
    }
    QStringList names(const std::string &endpoint) const
    {
        // Stays empty when the endpoint has had no request.
        QStringList out;
        if (auto r = bo.last(endpoint))
            for (const auto &n : r->fieldNames())
                out.append(QString::fromStdString(n));
        return out;
    }
};
