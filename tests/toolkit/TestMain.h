#pragma once
// main() for a Qt Test binary that needs the program's application object, as QTEST_MAIN
// gives one for a plain QApplication.

#include "toolkit/Application.h"

#include <QTest>

#define KELVAR_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char* argv[]) {                                                             \
        kelvar::TApplication application(argc, argv);                                              \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
