#pragma once

#include <QGuiApplication>
#include <QTest>

// Like QTEST_MAIN, with the application names the real program uses, so
// the storage folders resolve to the same places.
#define TOLVINAR_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty()                            \
                                       ? QByteArray("offscreen")                                   \
                                       : qgetenv("QT_QPA_PLATFORM"));                              \
        QGuiApplication app(argc, argv);                                                           \
        QGuiApplication::setApplicationName(QStringLiteral("tolvinar"));                           \
        QGuiApplication::setOrganizationName(QString());                                           \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
