#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>

// A stand-in on loopback for a server of sound files: every request is
// answered with a 200 head that announces the whole file, then with the
// first `sent` bytes of it, the connection left open. The first `unanswered`
// connections hear nothing back at all.
class SoundHttp : public QObject {
    Q_OBJECT
public:
    explicit SoundHttp(const QByteArray &file, QObject *parent = nullptr);

    qsizetype sent = -1; // the whole file
    int unanswered = 0;

    bool listen();
    // "http://127.0.0.1:<port>/<name>"
    QString url(const QString &name) const;
    int connections() const { return m_connections; }

private:
    QTcpServer m_server;
    QByteArray m_file;
    int m_connections = 0;
};
