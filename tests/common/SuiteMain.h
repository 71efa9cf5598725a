// Included ahead of every test source of a folder's test program: QTEST_MAIN and its kin register the
// test class under the name of its source file instead of defining main(). The program's main()
// (SuiteMain.cpp) runs the class that its command line names.
#pragma once

#include <QTest>

// Registers the class of `file` (a path; its stem names the test); returns true.
bool RegisterTestClass(const char* file, int (*run)(int argc, char** argv));

#define VELMO_TEST_JOIN2(a, b) a##b
#define VELMO_TEST_JOIN(a, b) VELMO_TEST_JOIN2(a, b)

// Qt Test's own expansion, as the body of a function that the suite calls with the test's arguments.
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                  \
    namespace {                                                                                              \
    const bool VELMO_TEST_JOIN(kRegistered,                                                                  \
                               TestObject) = RegisterTestClass(__FILE__, [](int argc, char* argv[]) -> int { \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                   \
        __VA_ARGS__                                                                                          \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    });                                                                                                      \
    }
