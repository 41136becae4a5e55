/*
 * Answers HTTP GET and HEAD requests from one folder, or from responses set per path, which take
 * precedence over files. A new connection is wired to handle(), which gathers bytes until the
 * request head is complete, chooses a status, body and type, and ends in sendBody(). A connection
 * carries one request, and its parsing state lives in properties on the socket. Work is driven by
 * Qt signals, so an event loop must run.
 */
#include "StaticHttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

StaticHttpServer::StaticHttpServer(const QString &root, QObject *parent)
    : QObject(parent), m_root(QDir(root).absolutePath())
{
    connect(&m_server, &QTcpServer::newConnection, this, &StaticHttpServer::onConnection);
}

bool StaticHttpServer::listen(const QHostAddress &address, quint16 port)
{
    // Port 0 lets the system pick a free port, which port() reports afterwards.
    return m_server.listen(address, port);
}

quint16 StaticHttpServer::port() const
{
    return m_server.serverPort();
}

QString StaticHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

void StaticHttpServer::setThrottle(int chunkBytes, int intervalMs)
{
    m_chunk = chunkBytes;
    m_interval = intervalMs;
}

void StaticHttpServer::setResponse(const QString &path, int status, const QByteArray &body)
{
    m_canned.insert(path, {status, body});
}

void StaticHttpServer::clearResponses()
{
    m_canned.clear();
}

void StaticHttpServer::onConnection()
{
    // One signal can stand for several waiting connections, so drain the queue.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handle(socket); });
    }
}

static QByteArray statusLine(int status)
{
    switch (status) {
    case 200:
        return "200 OK";
    case 400:
        return "400 Bad Request";
    case 403:
        return "403 Forbidden";
    case 404:
        return "404 Not Found";
    case 405:
        return "405 Method Not Allowed";
    default:
        return QByteArray::number(status) + " Error";
    }
}

void StaticHttpServer::handle(QTcpSocket *socket)
{
    // Wait for the whole request head; bodies are not expected.
    if (!socket->property("head").isNull())
        return;
    // A head may arrive in pieces, so earlier bytes are kept on the socket and searched again with
    // the new ones.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    // Marks the request as taken; later bytes on this socket are ignored, so it gets a single
    // reply.
    socket->setProperty("head", true);
    const QList<QByteArray> request = buffer.left(buffer.indexOf("\r\n")).split(' ');

    auto reply = [this, socket](int status, const QByteArray &body, const QByteArray &type) {
        QByteArray head = "HTTP/1.1 " + statusLine(status) + "\r\nContent-Type: " + type +
                          "\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nConnection: close\r\n\r\n";
        socket->write(head);
        sendBody(socket, body);
    };

    if (request.size() < 2 || (request[0] != "GET" && request[0] != "HEAD")) {
        reply(405, "method not allowed", "text/plain");
        return;
    }
    // The query is cut before decoding, so an encoded "?" stays in the path: "/a%20b.txt?x=1"
    // becomes "a b.txt".
    const QString path = QUrl::fromPercentEncoding(request[1].split('?').first()).mid(1);
    m_requests.append(path);
    // Emitted before the lookup below, so a directly connected slot can still call setResponse()
    // for this very request.
    Q_EMIT requested(path);

    if (auto it = m_canned.constFind(path); it != m_canned.cend()) {
        reply(it->status, it->body, "application/octet-stream");
        return;
    }
    // Resolve inside the root only; dot-folders (build caches) are not served.
    if (path.startsWith(u'.') || path.contains(QStringLiteral("/."))) {
        reply(404, "not found", "text/plain");
        return;
    }
    const QString file = QDir::cleanPath(m_root + u'/' + path);
    if (!file.startsWith(m_root + u'/') && file != m_root) {
        reply(403, "forbidden", "text/plain");
        return;
    }
    QFileInfo info(file);
    if (info.isDir())
        info = QFileInfo(file + QStringLiteral("/index.html"));
    QFile f(info.filePath());
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
        reply(404, "not found", "text/plain");
        return;
    }
    const QByteArray type = path.endsWith(QStringLiteral(".zip"))   ? "application/zip"
                            : path.endsWith(QStringLiteral(".txt")) ? "text/plain; charset=utf-8"
                                                                    : "application/octet-stream";
    reply(200, request[0] == "HEAD" ? QByteArray() : f.readAll(), type);
}

void StaticHttpServer::sendBody(QTcpSocket *socket, const QByteArray &body)
{
    // A chunk size of 0, the default, turns throttling off. disconnectFromHost() closes only after
    // pending bytes are written.
    if (m_chunk <= 0 || body.size() <= m_chunk) {
        socket->write(body);
        socket->disconnectFromHost();
        return;
    }
    // Trickle the body so that the client reports progress several times.
    QPointer<QTcpSocket> guard(socket);
    // The socket owns the timer, so a client that leaves early ends the transfer too.
    auto *timer = new QTimer(socket);
    auto offset = std::make_shared<qsizetype>(0);
    // The chunk size is copied, so a later setThrottle() leaves this transfer unchanged. With 10
    // bytes and chunks of 4, three ticks send 4, 4 and 2, the first after one full interval.
    connect(timer, &QTimer::timeout, socket, [guard, timer, body, offset, chunk = m_chunk] {
        if (!guard)
            return;
        guard->write(body.mid(*offset, chunk));
        *offset += chunk;
        if (*offset >= body.size()) {
            timer->stop();
            guard->disconnectFromHost();
        }
    });
    timer->start(m_interval);
}
