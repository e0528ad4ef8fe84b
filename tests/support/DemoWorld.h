#pragma once

#include "DemoBackOffice.h"
#include "RecordingUiHook.h"
#include "TestEnv.h"
#include "core/KeyConst.h"

#include <QString>

// A fresh terminal talking to the demo back-office with its sample outlets, signed in to outlet 4
// of brand 7; a test sets the outlet's unique id and the staff it needs. For programs linked with
// the demo back-office.
struct DemoWorld {
    TestEnv env;
    RecordingUiHook ui;
    DemoBackOffice demo;
    // What the demo keeps goes into stateDir when given.
    explicit DemoWorld(const QString &stateDir = QString())
        : demo(DemoBackOffice::defaultDataDir(), stateDir.toStdString())
    {
        demo.start(0);
        env.writeInstallation({"backoffice/base_url=" + demo.server().baseUrl(), "backoffice/request_timeout_ms=5000"});
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("brand_id", "7");
    }
};
