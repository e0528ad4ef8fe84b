#pragma once

#include "FakeBackOffice.h"
#include "RecordingUiHook.h"
#include "TestEnv.h"
#include "UiTestHelpers.h"
#include "app/AppObjects.h"
#include "app/RouteGenerator.h"
#include "ui/host/Navigator.h"

#include <QStackedWidget>
#include <QStringList>
#include <QTest>

// A window whose navigator builds the terminal's own screens, in a test's world: fresh settings
// and platform fakes, the recording UI hook, and a running back-office the terminal points at
// (`installation` lines follow its address). The test shows it at the size it needs.
struct RouteWindow {
    TestEnv env;
    FakeBackOffice bo;
    RecordingUiHook hook;
    AppObjects scope;
    QStackedWidget window;
    Navigator nav {&window, [this](const QString &name, const QVariant &argument) {
                       return RouteGenerator::generateRoute({name, argument}, scope);
                   }};

    explicit RouteWindow(const QStringList &installation = {})
    {
        bo.start();
        env.writeInstallation(QStringList {"backoffice/base_url=" + bo.baseUrl()} + installation);
        scope.setNavigator(&nav);
    }
    ~RouteWindow()
    {
        window.hide();
        settle();
    }
    [[nodiscard]] bool show(QSize size)
    {
        window.resize(size);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};
