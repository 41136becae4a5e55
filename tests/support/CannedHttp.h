#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>

// A stand-in for the back-end on loopback that answers every request, once
// it has arrived whole, with one status and JSON body: the answers of a
// server that is over its allowance, or that takes everything.
class CannedHttp : public QObject {
    Q_OBJECT
public:
    explicit CannedHttp(int status, const QByteArray &body, QObject *parent = nullptr);

    bool listen();
    // "http://127.0.0.1:<port>/parse"
    QByteArray backendUrl() const;
    int requests() const { return m_requests; }

private:
    void answer(class QTcpSocket *socket);

    QTcpServer m_server;
    int m_status;
    QByteArray m_body;
    int m_requests = 0;
};
