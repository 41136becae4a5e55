/*
 * Prepares the process before QGuiApplication exists, then starts the application and runs its
 * event loop; a failed start exits with 1.
 */
#include "tolvinar.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

int main(int argc, char **argv)
{
    tolvinar::prepareProcess();
    QGuiApplication app(argc, argv);
    tolvinar::warmUp();
    tolvinar::prepareApplication();
    tolvinar application;
    if (!application.start())
        return 1;
    return QGuiApplication::exec();
}
