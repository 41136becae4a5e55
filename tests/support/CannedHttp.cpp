/*
 * Listens on a free loopback port and gives every complete request the same prepared answer, then
 * closes the connection. The count rises just before the answer is written, so a client that has
 * its answer has been counted.
 */
#include "CannedHttp.h"

#include <QTcpSocket>

CannedHttp::CannedHttp(int status, const QByteArray &body, QObject *parent)
    : QObject(parent), m_status(status), m_body(body)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool CannedHttp::listen()
{
    return m_server.listen(QHostAddress::LocalHost);
}

QByteArray CannedHttp::backendUrl() const
{
    return "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()) + "/parse";
}

void CannedHttp::answer(QTcpSocket *socket)
{
    // A request may arrive in several pieces; they are gathered on the socket itself, so parallel
    // connections don't mix.
    const QByteArray got = socket->property("got").toByteArray() + socket->readAll();
    socket->setProperty("got", got);
    const qsizetype headEnd = got.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    qsizetype length = 0;
    for (const QByteArray &line : got.left(headEnd).split('\n')) {
        const QByteArray l = line.trimmed().toLower();
        if (l.startsWith("content-length:"))
            length = l.mid(15).trimmed().toLongLong();
    }
    // For a head of 100 bytes and a length of 20, nothing is sent before 124 bytes are in.
    if (got.size() < headEnd + 4 + length)
        return; // the body is still coming
    ++m_requests;
    socket->write("HTTP/1.1 " + QByteArray::number(m_status) +
                  " Canned\r\nContent-Type: application/json\r\nContent-Length: " +
                  QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
    // Closes only after the written answer has gone out, matching the Connection header.
    socket->disconnectFromHost();
}
