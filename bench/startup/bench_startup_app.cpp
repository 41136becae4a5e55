// The application as main.cpp starts it; prints "frame" at the first frame
// drawn after the first screen was pushed, then exits.
#include "platform/Navigator.h"
#include "tolvinar.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

int main(int argc, char **argv)
{
    tolvinar::prepareProcess();
    QGuiApplication app(argc, argv);
    tolvinar::prepareApplication();
    tolvinar application;
    if (!application.start())
        return 1;
    QObject::connect(application.window(), &QQuickWindow::frameSwapped, &app, [&] {
        if (application.navigator()->depth() < 2)
            return;
        std::fputs("frame\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
    });
    return QGuiApplication::exec();
}
