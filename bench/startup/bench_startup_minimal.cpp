// A minimal Qt Quick window: prints "frame" at its first frame, then exits.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 400; height: 700; visible: true;"
                    " Rectangle { anchors.fill: parent; color: \"white\" } }");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        std::fputs("frame\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
    });
    return QGuiApplication::exec();
}
