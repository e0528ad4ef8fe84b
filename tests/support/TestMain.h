#pragma once

#include "TestEnv.h"

#include <QApplication>
#include <QCoro/QCoroTask>
// QCOMPARE of two Json values weighs QTest's qfloat16 overload, which needs the whole type.
#include <QFloat16>
#include <QTest>

// QTEST_MAIN with the program-wide test set-up.
#define TAVIKORN_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char **argv)                                                                    \
    {                                                                                                  \
        QApplication app(argc, argv);                                                                  \
        TestEnv::initProgram();                                                                        \
        TestObject tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }

// Runs a coroutine to completion on a nested event loop and gives its result.
template <typename T>
T runTask(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

inline void runTask(QCoro::Task<void> &&task) { QCoro::waitFor(std::move(task)); }
