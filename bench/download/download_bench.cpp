// Peak memory of one package download whose body is large, sent chunked
// (no Content-Length), with a length, or close-delimited. The server runs in
// a child process, so only the downloader's memory is measured.
//
//   bench_download [MiB] [chunked|length|close]   (default: 2048 chunked)
//
// Prints the peak resident set of the process before and after the
// transfer, the time it took and whether the body was saved whole. The body
// is not an archive, so the job ends with "ziperror" after saving it.

#include "main/services/Downloader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

qint64 peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Answers every GET with `size` zero bytes in the given framing, writing only
// while less than 1 MiB waits in the socket, so the server itself stays small.
int serve(qint64 size, const QString &framing)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 1;
    std::printf("%d\n", server.serverPort());
    std::fflush(stdout);
    const QByteArray block(256 * 1024, '\0');
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *s = server.nextPendingConnection();
        auto *sent = new qint64(0);
        auto *headerDone = new bool(false);
        auto pump = [s, sent, size, framing, &block] {
            while (s->bytesToWrite() < kMiB && *sent < size) {
                const qint64 n = qMin<qint64>(block.size(), size - *sent);
                if (framing == QStringLiteral("chunked"))
                    s->write(QByteArray::number(n, 16) + "\r\n" + block.left(n) + "\r\n");
                else
                    s->write(block.constData(), n);
                *sent += n;
            }
            if (*sent >= size && s->bytesToWrite() == 0) {
                if (framing == QStringLiteral("chunked"))
                    s->write("0\r\n\r\n");
                s->disconnectFromHost();
                *sent = size + 1; // done
            }
        };
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, headerDone, size, framing, pump] {
            s->readAll();
            if (*headerDone)
                return;
            *headerDone = true;
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n";
            if (framing == QStringLiteral("chunked"))
                head += "Transfer-Encoding: chunked\r\n";
            else if (framing == QStringLiteral("length"))
                head += "Content-Length: " + QByteArray::number(size) + "\r\n";
            else
                head += "Connection: close\r\n";
            s->write(head + "\r\n");
            pump();
        });
        QObject::connect(s, &QTcpSocket::bytesWritten, s, [sent, size, pump] {
            if (*sent <= size)
                pump();
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() > 3 && args[1] == QStringLiteral("--serve"))
        return serve(args[2].toLongLong(), args[3]);

    const qint64 mib = args.size() > 1 ? qMax<qint64>(1, args[1].toLongLong()) : 2048;
    const QString framing = args.size() > 2 ? args[2] : QStringLiteral("chunked");
    const qint64 size = mib * kMiB;

    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--serve"), QString::number(size), framing});
    if (!server.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    const int port = server.readLine().trimmed().toInt();

    // Room for the whole body, and time for it.
    qputenv("TOLVINAR_PACKAGE_MAX_BYTES", QByteArray::number(size + kMiB));
    qputenv("TOLVINAR_UNPACKED_MAX_BYTES", QByteArray::number(size + kMiB));
    qputenv("TOLVINAR_DOWNLOAD_DEADLINE_MS", "3600000");
    qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");

    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("target"));
    const qint64 before = peakRssKiB();
    qint64 savedBytes = -1;
    bool ended = false;
    QString outcome = QStringLiteral("no event");
    auto *d = new Downloader(target);
    QObject::connect(d, &Downloader::success, [&] {
        savedBytes = QFileInfo(target + QStringLiteral("/file.zip")).size();
        outcome = QStringLiteral("saved");
    });
    QObject::connect(d, &Downloader::ended, [&](bool) {
        ended = true;
        if (savedBytes < 0)
            outcome =
                QStringLiteral("transfer failed (%1)")
                    .arg(QString::fromLatin1(
                        QMetaEnum::fromType<Downloader::Failure>().valueToKey(int(d->failure()))));
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    QElapsedTimer clock;
    clock.start();
    d->indir(QStringLiteral("http://127.0.0.1:%1/mobile/big.zip").arg(port));
    QCoreApplication::exec();
    const double seconds = clock.elapsed() / 1000.0;
    server.kill();
    server.waitForFinished();

    const qint64 after = peakRssKiB();
    std::printf("body %lld MiB, %s: %s, %lld bytes saved (%s)\n", mib, qPrintable(framing),
                ended ? "ended" : "did not end", savedBytes,
                savedBytes == size ? "whole" : "NOT whole");
    std::printf("outcome: %s\n", qPrintable(outcome));
    std::printf("peak RSS: %.1f MiB before the transfer, %.1f MiB after (goal <= 64 MiB)\n",
                before / 1024.0, after / 1024.0);
    std::printf("time: %.1f s, %.0f MiB/s\n", seconds, mib / seconds);
    return savedBytes == size ? 0 : 1;
}
