#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A loopback stand-in at the back-end's address: passes every request on to
// the real back-end at once but holds the answers until `release`, so a test
// can act while a request is under way. Counts what was asked.
class BackendGate : public QObject {
    Q_OBJECT
public:
    explicit BackendGate(const QUrl &backend, QObject *parent = nullptr);
    ~BackendGate() override;

    bool listen();
    // The back-end's address with this gate's port.
    QString url() const;
    // "POST /parse/functions/signIn", one entry per request, in order.
    QStringList requests() const { return m_requests; }
    // Hands over what was held; later answers pass at once.
    void release();

private:
    struct Pipe {
        QTcpSocket *client = nullptr;
        QTcpSocket *server = nullptr;
        QByteArray toServer; // written once the server connection is up
        QByteArray asked;    // the client's bytes not yet scanned for requests
        QByteArray held;     // the answers kept back
        bool serverGone = false;
    };

    void accept();
    void fromClient(Pipe *pipe);
    void fromServer(Pipe *pipe);
    void drop(Pipe *pipe);

    QUrl m_backend;
    QTcpServer m_server;
    QList<Pipe *> m_pipes;
    QStringList m_requests;
    bool m_released = false;
};
