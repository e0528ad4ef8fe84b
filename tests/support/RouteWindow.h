#pragma once

#include "FakeBackOffice.h"
#include "RecordingUiHook.h"
#include "TestEnv.h"
#include "UiTestHelpers.h"
#include "app/AppObjects.h"
#include "app/PlaceholderPage.h"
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
    // Routes built as the stand-in of a page not available yet, in place of their screen.
    QStringList standIns;
    Navigator nav {&window, [this](const QString &name, const QVariant &argument) -> QWidget * {
                       if (standIns.contains(name))
                           return new PlaceholderPage(name, argument, &nav);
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
