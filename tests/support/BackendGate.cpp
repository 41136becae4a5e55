/*
 * Relays each client connection to the back-end over a second socket, with a Pipe holding the pair
 * and its buffers. Requests pass straight through and are logged once complete, while answers
 * gather in the pipe until release writes them out and lets later ones pass. The client's
 * disconnection is what ends a pipe, so a close by the back-end is turned into a close of the
 * client socket.
 */
#include "BackendGate.h"

#include <QTcpSocket>

BackendGate::BackendGate(const QUrl &backend, QObject *parent) : QObject(parent), m_backend(backend)
{
    connect(&m_server, &QTcpServer::newConnection, this, &BackendGate::accept);
}

BackendGate::~BackendGate()
{
    // The sockets outlive this body, as m_server still owns them. Cutting their signals first
    // keeps a late disconnected from reaching a deleted pipe.
    for (Pipe *pipe : std::as_const(m_pipes)) {
        pipe->client->disconnect(this);
        pipe->server->disconnect(this);
        delete pipe;
    }
}

bool BackendGate::listen()
{
    return m_server.listen(QHostAddress::LocalHost);
}

QString BackendGate::url() const
{
    QUrl url = m_backend;
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server.serverPort());
    return url.toString();
}

void BackendGate::release()
{
    m_released = true;
    for (Pipe *pipe : std::as_const(m_pipes)) {
        pipe->client->write(pipe->held);
        pipe->held.clear();
        // The back-end closed while its answer was held, so the client's close was put off until
        // now; pending bytes are still sent first.
        if (pipe->serverGone)
            pipe->client->disconnectFromHost();
    }
}

void BackendGate::accept()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        auto *pipe = new Pipe;
        pipe->client = client;
        pipe->server = new QTcpSocket(client); // goes with the client's socket
        m_pipes.append(pipe);
        connect(client, &QTcpSocket::readyRead, this, [this, pipe] { fromClient(pipe); });
        connect(client, &QTcpSocket::disconnected, this, [this, pipe] { drop(pipe); });
        connect(pipe->server, &QTcpSocket::connected, this, [pipe] {
            // Sends what the client wrote while this connection was still being set up.
            pipe->server->write(pipe->toServer);
            pipe->toServer.clear();
        });
        connect(pipe->server, &QTcpSocket::readyRead, this, [this, pipe] { fromServer(pipe); });
        connect(pipe->server, &QTcpSocket::disconnected, this, [this, pipe] {
            pipe->serverGone = true;
            // With an answer still held the client must stay connected, or release would have
            // nobody to write it to.
            if (m_released || pipe->held.isEmpty())
                pipe->client->disconnectFromHost();
        });
        pipe->server->connectToHost(m_backend.host(), quint16(m_backend.port()));
        // Bytes that came before readyRead was connected raise no new signal, so they are fetched
        // here; an empty read does no harm.
        fromClient(pipe);
    }
}

void BackendGate::fromClient(Pipe *pipe)
{
    const QByteArray bytes = pipe->client->readAll();
    if (pipe->server->state() == QAbstractSocket::ConnectedState)
        pipe->server->write(bytes);
    else
        pipe->toServer += bytes;
    // Whole requests, one after another on the connection: a request line,
    // headers, and a body of Content-Length bytes.
    pipe->asked += bytes;
    for (;;) {
        const qsizetype headEnd = pipe->asked.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QList<QByteArray> lines = pipe->asked.left(headEnd).split('\n');
        qsizetype length = 0;
        for (const QByteArray &header : lines) {
            if (header.toLower().startsWith("content-length:"))
                length = header.mid(15).trimmed().toLongLong();
        }
        // With the blank line found at 120 and a length of 30, the request ends at 154; of 200
        // bytes, 46 stay for the next round. Without a length header the request ends at the blank
        // line.
        const qsizetype end = headEnd + 4 + length;
        if (pipe->asked.size() < end)
            return;
        const QList<QByteArray> words = lines.first().trimmed().split(' ');
        m_requests.append(QString::fromLatin1(words.value(0) + ' ' + words.value(1)));
        pipe->asked.remove(0, end);
    }
}

void BackendGate::fromServer(Pipe *pipe)
{
    const QByteArray bytes = pipe->server->readAll();
    if (m_released)
        pipe->client->write(bytes);
    else
        pipe->held += bytes;
}

void BackendGate::drop(Pipe *pipe)
{
    // Runs inside the client socket's own signal, hence deleteLater for the socket. The handlers
    // hold the bare pipe pointer, so they are cut before it is deleted.
    m_pipes.removeAll(pipe);
    pipe->client->disconnect(this);
    pipe->server->disconnect(this);
    pipe->client->deleteLater(); // the server's socket goes with it
    delete pipe;
}
