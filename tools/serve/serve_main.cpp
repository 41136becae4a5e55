// tolvinar-serve DIR [PORT]: serves DIR on 127.0.0.1 until killed.
#include "StaticHttpServer.h"

#include <QCoreApplication>
#include <QTextStream>

// Returns 2 on bad usage and 1 when the port cannot be opened; without PORT the system chooses
// one.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: tolvinar-serve DIR [PORT]\n";
        return 2;
    }
    StaticHttpServer server(args.at(1));
    const quint16 port = args.size() > 2 ? args.at(2).toUShort() : 0;
    if (!server.listen(QHostAddress::LocalHost, port)) {
        QTextStream(stderr) << "tolvinar-serve: cannot listen on port " << port << "\n";
        return 1;
    }
    // Printed after listen() so that the URL holds the real port, and flushed by endl before the
    // event loop blocks.
    QTextStream(stdout) << server.baseUrl() << Qt::endl;
    return app.exec();
}
