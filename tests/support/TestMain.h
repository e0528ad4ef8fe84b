#pragma once

#include "TestEnv.h"
#include "core/Json.h"

#include <QApplication>
#include <QCoro/QCoroTask>
// QCOMPARE of two Json values weighs QTest's qfloat16 overload, which needs the whole type.
#include <QFloat16>
#include <QTest>

// Data tables of every test carry Json values; declared once, as a program holds many tests.
Q_DECLARE_METATYPE(Json)

// The tests of one folder of tests/ link into one program; each test class registers itself under
// its file's name (tst_x), and the program runs the one named first on its command line, in a
// process of its own, as a program of its own did (TestRunner.cpp).
namespace TestRegistry {
using Run = int (*)(int argc, char **argv);
// `file` is the registering source's __FILE__; the name is its base name without ".cpp".
bool add(const char *file, Run run);
} // namespace TestRegistry

// QTEST_MAIN with the program-wide test set-up (TestEnv::initProgram, run by the program's main).
#define TAVIKORN_TEST_MAIN(TestObject)                                                                 \
    namespace {                                                                                        \
    int tavikornRun##TestObject(int argc, char **argv)                                                 \
    {                                                                                                  \
        TestObject tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }                                                                                                  \
    [[maybe_unused]] const bool tavikornRegistered##TestObject                                         \
        = TestRegistry::add(__FILE__, &tavikornRun##TestObject);                                       \
    }

// Runs a coroutine to completion on a nested event loop and gives its result.
template <typename T>
T runTask(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

inline void runTask(QCoro::Task<void> &&task) { QCoro::waitFor(std::move(task)); }
