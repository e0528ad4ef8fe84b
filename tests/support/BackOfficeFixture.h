#pragma once

#include "FakeBackOffice.h"
#include "TestEnv.h"

#include <QStringList>
#include <memory>

// A fresh test world whose terminal talks to a fake back-office on loopback. start() from
// init(), reset() from cleanup().
struct BackOfficeFixture {
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakeBackOffice> bo;

    // Extra installation lines follow the base address; false when the back-office cannot listen.
    bool start(const QStringList &installation = {})
    {
        env = std::make_unique<TestEnv>();
        bo = std::make_unique<FakeBackOffice>();
        if (!bo->start())
            return false;
        env->writeInstallation(QStringList {QStringLiteral("backoffice/base_url=") + bo->baseUrl()} + installation);
        return true;
    }
    void reset()
    {
        bo.reset();
        env.reset();
    }
};
