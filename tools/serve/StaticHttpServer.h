#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

// Serves the files of one folder over HTTP/1.1 GET on loopback. Tests can
// make it misbehave on purpose: slow bodies, error statuses, odd bodies.
class StaticHttpServer : public QObject {
    Q_OBJECT
public:
    explicit StaticHttpServer(const QString &root, QObject *parent = nullptr);

    bool listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>/"

    // Send bodies in chunks of this many bytes, one chunk per interval (ms).
    void setThrottle(int chunkBytes, int intervalMs);
    // Answer this path (without leading "/") with a status and optional body.
    void setResponse(const QString &path, int status, const QByteArray &body = {});
    void clearResponses();

    QStringList requests() const { return m_requests; } // paths, in arrival order
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requested(const QString &path);

private:
    void onConnection();
    void handle(class QTcpSocket *socket);
    void sendBody(QTcpSocket *socket, const QByteArray &body);

    QTcpServer m_server;
    QString m_root;
    int m_chunk = 0;
    int m_interval = 0;
    struct Canned {
        int status;
        QByteArray body;
    };
    QHash<QString, Canned> m_canned;
    QStringList m_requests;
};
