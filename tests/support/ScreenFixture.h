#pragma once

#include "FakeBackOffice.h"
#include "RecordingUiHook.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/KeyConst.h"

#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

// The world a screen or dialog test starts each function with: fresh settings and platform fakes,
// and as asked the recording UI hook, a running back-office the terminal points at, a signed-in
// outlet, and a shown screen to open dialogs over (with a column to lay widgets under test out in).
// The test class derives from it, calls setUp() from init() and tearDown() from cleanup().
class ScreenFixture
{
protected:
    enum Part { Hook = 0x1, BackOffice = 0x2, SignedIn = 0x4, Screen = 0x8, ScreenColumn = 0x10 | Screen };

    // `installation` lines follow the back-office address. False when the screen never showed.
    [[nodiscard]] bool setUp(int parts, const QStringList &installation = {})
    {
        env = std::make_unique<TestEnv>();
        if (parts & Hook)
            hook = std::make_unique<RecordingUiHook>();
        if (parts & BackOffice) {
            bo = std::make_unique<FakeBackOffice>();
            bo->start();
            env->writeInstallation(QStringList {"backoffice/base_url=" + bo->baseUrl()} + installation);
        }
        if (parts & SignedIn) {
            KeyConst::saveString("rest_id", "4");
            KeyConst::saveString("rest_uniq_id", "R4");
        }
        if (!(parts & Screen))
            return true;
        screen = std::make_unique<QWidget>();
        screen->resize(1000, 800);
        if ((parts & ScreenColumn) == ScreenColumn)
            new QVBoxLayout(screen.get());
        screen->show();
        return QTest::qWaitForWindowExposed(screen.get());
    }

    // Taps the button that `press` names, or the barrier outside the top dialog for any other name.
    static void tapChoice(const QString &press, std::initializer_list<std::pair<const char *, QWidget *>> buttons)
    {
        for (const auto &[name, button] : buttons) {
            if (press == QLatin1String(name)) {
                tapThroughWindow(button);
                return;
            }
        }
        tapThroughWindow(topDialog(), QPoint(2, 2));
    }

    // The two ways out of a dialog that give no result, as a `press` column: the close box of its
    // header and a tap outside.
    static void dismissRows()
    {
        QTest::addColumn<QString>("press");
        QTest::newRow("header close") << QStringLiteral("close");
        QTest::newRow("outside") << QStringLiteral("outside");
    }
    static void tapDismiss(const QString &press, QWidget *part)
    {
        tapChoice(press, {{"close", part->findChild<QToolButton *>(QStringLiteral("velkoClose"))}});
        settle();
    }

    // Closes what a test left open and lets the awaiting task end.
    template <typename T> static void finishDialogTask(std::optional<QCoro::Task<T>> &task)
    {
        dismissAllDialogs();
        if (task)
            runTask(std::move(*task));
        task.reset();
    }

    // Dialogs go with their screen first, then whatever they were still talking to.
    void tearDown()
    {
        screen.reset();
        settle();
        bo.reset();
        hook.reset();
        env.reset();
    }

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<RecordingUiHook> hook;
    std::unique_ptr<FakeBackOffice> bo;
    std::unique_ptr<QWidget> screen;
};
