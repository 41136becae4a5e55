#include "tolvinar.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

tolvinar::tolvinar(QObject *parent) : QObject(parent) {}

int tolvinar::run()
{
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/Tolvinar/Main.qml")));
    return QGuiApplication::exec();
}
