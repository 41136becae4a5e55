#include "tolvinar.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    return tolvinar().run();
}
