/*
 * Listens on a free loopback port and replies with the same bytes whatever name is asked for. The
 * constructor sets up the accept loop; unanswered is read as a connection arrives and sent as its
 * data does, so a test can change both while the server runs.
 */
#include "SoundHttp.h"

#include <QTcpSocket>

SoundHttp::SoundHttp(const QByteArray &file, QObject *parent) : QObject(parent), m_file(file)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Counted before the comparison: with unanswered = 2 the third connection is the first
            // to get a reply.
            if (++m_connections <= unanswered)
                continue;
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                // The length is the full size even when the body is cut, so a client goes on
                // waiting for the rest.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: " +
                              QByteArray::number(m_file.size()) + "\r\n\r\n" +
                              (sent < 0 ? m_file : m_file.left(sent)));
            });
        }
    });
}

bool SoundHttp::listen()
{
    return m_server.listen(QHostAddress::LocalHost);
}

QString SoundHttp::url(const QString &name) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(name);
}
