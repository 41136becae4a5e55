// A minimal Qt Quick window: prints "frame" (ms from the moment the benchmark
// started it) at its first frame and "main" at the entry of main(), then
// exits. With "text" the window shows one Text and also prints "peak_rss_kb"
// at that frame.
#include "StartupProbe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdlib>

int main(int argc, char **argv)
{
    const double atMain = msSinceStarted();
    QGuiApplication app(argc, argv);
    const bool text = argc > 1 && qstrcmp(argv[1], "text") == 0;
    QQmlApplicationEngine engine;
    engine.loadData(
        text ? "import QtQuick\nWindow { width: 400; height: 700; visible: true;"
               " color: \"white\"; Text { anchors.centerIn: parent; text: \"Tolvinar\" } }"
             : "import QtQuick\nWindow { width: 400; height: 700; visible: true;"
               " Rectangle { anchors.fill: parent; color: \"white\" } }");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [text, atMain] {
        report("frame", msSinceStarted());
        report("main", atMain);
        if (text)
            report("peak_rss_kb", double(peakRssKb()));
        std::_Exit(0);
    });
    return QGuiApplication::exec();
}
