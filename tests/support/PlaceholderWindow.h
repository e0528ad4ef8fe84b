#pragma once

#include "app/AppObjects.h"
#include "app/PlaceholderPage.h"
#include "ui/host/Navigator.h"

#include <QSize>
#include <QStackedWidget>
#include <QTest>

// A window whose navigator opens a placeholder page for every route, so a screen under test is
// pushed by the test itself and where it leads shows as a route name.
struct PlaceholderWindow {
    AppObjects scope;
    QStackedWidget stack;
    Navigator nav {&stack, [](const QString &name, const QVariant &arg) { return new PlaceholderPage(name, arg); }};

    PlaceholderWindow() { scope.setNavigator(&nav); }
    [[nodiscard]] bool show(QSize size)
    {
        stack.resize(size);
        stack.show();
        return QTest::qWaitForWindowExposed(&stack);
    }
};
