/*
 * Runs package downloads, unpacking and the connection probe against loopback servers, then checks
 * which signals came, in which order, and what is left on disk. A typical test puts a response or
 * an archive under a path, lets fetch() run one downloader to its end, and compares the returned
 * Events with the target folder. The shared server serves files from a temporary root and fixed
 * responses; a raw socket server takes over where a test needs odd headers, pacing or redirects.
 * Limits and the probe address travel through environment variables, which belong to the whole
 * process, so they must be set before the job starts and taken back before the next test.
 */
#include "FreshDevice.h"
#include "RawZip.h"
#include "StaticHttpServer.h"
#include "TestMain.h"
#include "ZipWriter.h"
#include "main/services/ConnectionChecker.h"
#include "main/services/Downloader.h"
#include "main/services/FileHelper.h"
#include "main/services/Zip.h"
#include "platform/Controls.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {
// A loopback HTTP server that answers each path with whatever its handler
// writes: bodies without a length, slow drips, redirects anywhere.
class RawServer : public QObject {
public:
    using Handler = std::function<void(QTcpSocket *)>;
    // Keyed by the path as it stands in the request line, leading slash included, such as
    // "/pkg.zip". The lookup happens per request, so routes may be added after listen().
    QHash<QByteArray, Handler> routes;
    // Paths of the requests whose header came in whole, also those answered with 404. Tests use it
    // to prove that a redirect target was not asked for.
    QList<QByteArray> requests;

    bool listen()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // drained instead of taking just one.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
            }
        });
        // No port is given, so the system picks a free one; port() and baseUrl() are of use only
        // after this call.
        return m_server.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return m_server.serverPort(); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port()); }

    // The length lets the client see the end of the body while the connection stays open. Static,
    // so a route's handler can call it without holding the server.
    static void reply(QTcpSocket *s, const QByteArray &status, const QByteArray &body)
    {
        s->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                 "\r\n\r\n");
        s->write(body);
    }

private:
    // A request may arrive in pieces, so bytes are collected per socket until the blank line that
    // ends the header. From "GET /pkg.zip HTTP/1.1" the split at spaces gives "/pkg.zip" at index
    // 1. The header and its four closing bytes are then removed, so a second request on the same
    // connection starts clean.
    void onRead(QTcpSocket *s)
    {
        QByteArray &buf = m_buffers[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray path = buf.split(' ').value(1);
        buf.remove(0, end + 4);
        requests << path;
        if (const auto it = routes.constFind(path); it != routes.constEnd())
            (*it)(s);
        else
            reply(s, "404 Not Found", {});
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// A missing file and an empty one both give an empty array. Comparing with non-empty content
// therefore also proves that the file exists, but an empty file needs a check of its own.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Level 3 gives "3/1.mp3" holding "sound 1" up to "3/40.mp3" holding "sound 40". No entry for the
// folder "3/" itself is listed, so the unpacker has to create it.
QList<QPair<QString, QByteArray>> soundEntries(int level)
{
    QList<QPair<QString, QByteArray>> entries;
    for (int n = 1; n <= 40; ++n)
        entries.append({QStringLiteral("%1/%2.mp3").arg(level).arg(n),
                        QByteArray("sound ") + QByteArray::number(n)});
    return entries;
}

// Everything a downloader said, in order.
struct Events {
    // The end of the job is not listed here but in the flag below. An empty list with ended set is
    // thus what a silent failure looks like.
    QStringList names;
    bool ended = false;
    bool unpacked = false;

    // The lambdas keep the address of this object, so it must stay in place for as long as the
    // downloader can still send. Call it before indir(), or early signals would be missed.
    void listen(Downloader *d)
    {
        QObject::connect(d, &Downloader::success, [this] { names << QStringLiteral("success"); });
        QObject::connect(d, &Downloader::zipsuccess,
                         [this] { names << QStringLiteral("zipsuccess"); });
        QObject::connect(d, &Downloader::ziperror, [this] { names << QStringLiteral("ziperror"); });
        QObject::connect(d, &Downloader::error, [this] { names << QStringLiteral("error"); });
        QObject::connect(d, &Downloader::ended, [this](bool ok) {
            ended = true;
            unpacked = ok;
        });
    }
};
} // namespace

class DownloadTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // Declared after the root folder and so destroyed before it: the server is gone before the
    // files it serves are deleted.
    std::unique_ptr<StaticHttpServer> m_server;

    // Fetches one address into a folder and waits until the job is over.
    Events fetch(const QString &target, const QString &path, ProgressBar *bar = nullptr)
    {
        Events events;
        auto *d = new Downloader(target);
        if (bar)
            d->range = bar;
        events.listen(d);
        // An address with a scheme goes through unchanged, which lets tests aim at a raw server or
        // a closed port; anything else is taken as a path on the shared server.
        d->indir(path.contains(QStringLiteral("://")) ? path : m_server->baseUrl() + path);
        // Running past 20 seconds only gives a warning here. The caller then gets ended still
        // false and the names collected so far, and its own checks must fail the test.
        if (!QTest::qWaitFor([&] { return events.ended; }, 20000))
            qWarning("download did not end");
        return events;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Keeps a probe on this machine unless a test names another address; probe() does so and
        // puts this value back.
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
        m_server = std::make_unique<StaticHttpServer>(m_root.path());
        QVERIFY(m_server->listen());
        // Several tests fetch this package, so it is written once and must not be altered by any
        // of them.
        QVERIFY(writeZip(m_root.filePath(QStringLiteral("mobile/sesler/turkce/3.zip")),
                         soundEntries(3)));
    }

    // Runs before each test and each data row. Without it the throttle set by one test would slow
    // the transfers of those after it.
    void init() { m_server->setThrottle(0, 0); }

    void archiveWithoutFolderEntriesYieldsFolders()
    {
        QTemporaryDir target;
        const Events e = fetch(target.path(), QStringLiteral("mobile/sesler/turkce/3.zip"));
        QCOMPARE(e.names, (QStringList{QStringLiteral("success"), QStringLiteral("zipsuccess")}));
        const QDir level(target.filePath(QStringLiteral("3")));
        QCOMPARE(level.entryList(QDir::Files).size(), 40);
        QCOMPARE(readFile(level.filePath(QStringLiteral("40.mp3"))), QByteArray("sound 40"));
        QVERIFY(!QFile::exists(target.filePath(QStringLiteral("file.zip"))));
    }

    void progressFollowsTheBody()
    {
        // A large incompressible body sent slowly gives several progress reports.
        QByteArray noise(256 * 1024, Qt::Uninitialized);
        // The fixed seed gives the same bytes in each run. fillRange counts 32-bit words, hence
        // the division: 262144 bytes are 65536 words.
        QRandomGenerator rng(7);
        rng.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QVERIFY(writeZip(m_root.filePath(QStringLiteral("mobile/resimler/9.zip")),
                         {{QStringLiteral("9/1.jpg"), noise}}));
        // In steps of 16 KiB the 256 KiB body takes about 16 steps, well above the three bar
        // values demanded below.
        m_server->setThrottle(16 * 1024, 15);
        ProgressBar bar;
        QList<qreal> values;
        connect(&bar, &ProgressBar::valueChanged, this, [&] { values << bar.value(); });
        QTemporaryDir target;
        const Events e = fetch(target.path(), QStringLiteral("mobile/resimler/9.zip"), &bar);
        QVERIFY(e.unpacked);
        QVERIFY2(values.size() >= 3, qPrintable(QString::number(values.size())));
        // Equal neighbours pass; what must not happen is the bar going back.
        QVERIFY(std::is_sorted(values.cbegin(), values.cend()));
        QCOMPARE(values.last(), 100.0);
    }

    void hostileEntriesWriteNothingOutside_data()
    {
        QTest::addColumn<QString>("entry");
        // The target is a folder inside outer, so one step up lands in outer. The second row
        // enters "a", then climbs twice and reaches the same outside.txt, which is why one
        // existence check serves both rows.
        QTest::newRow("climbs out") << QStringLiteral("../outside.txt");
        QTest::newRow("climbs out deeper") << QStringLiteral("a/../../outside.txt");
        QTest::newRow("absolute") << QStringLiteral("/tmp/tolvinar-absolute-%1.txt");
    }

    void hostileEntriesWriteNothingOutside()
    {
        QFETCH(QString, entry);
        // Only the absolute row has the placeholder. The process id keeps runs at the same time
        // from seeing each other's file in /tmp.
        if (entry.contains(QStringLiteral("%1")))
            entry = entry.arg(QCoreApplication::applicationPid());
        QTemporaryDir outer;
        const QString target = outer.filePath(QStringLiteral("target"));
        QVERIFY(writeZip(m_root.filePath(QStringLiteral("mobile/evil.zip")),
                         {{QStringLiteral("ok.txt"), "fine"}, {entry, "evil"}}));
        const Events e = fetch(target, QStringLiteral("mobile/evil.zip"));
        // "success" speaks of the transfer alone, which did work; the refusal comes from the
        // unpacking step and follows it.
        QCOMPARE(e.names, (QStringList{QStringLiteral("success"), QStringLiteral("ziperror")}));
        QVERIFY(!QFile::exists(outer.filePath(QStringLiteral("outside.txt"))));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/tolvinar-absolute-%1.txt")
                                   .arg(QCoreApplication::applicationPid())));
        // Nothing of the package stays, neither what came before the bad entry
        // nor the archive.
        QVERIFY(!QFileInfo::exists(target));
    }

    // Archives that lie, are damaged or explode: each ends in "ziperror" and
    // leaves nothing behind, not even the honest entry before the bad one.
    void hostileArchivesLeaveNothing_data()
    {
        QTest::addColumn<QByteArray>("archive");
        const QByteArray text("yabanci=ev@okul@bahçe@kapı@pencere");
        const RawEntry good = honestEntry("turkce/1.txt", text, true);
        // The honest entry goes first, so the unpacker has already met good data when it reaches
        // the bad one and has something to take back.
        auto with = [&](const RawEntry &bad) { return rawZip({good, bad}); };

        RawEntry huge = honestEntry("tolvinar.db", "hello", true);
        // Only the claim grows, to 17179869184 bytes, while the data is still that of "hello". The
        // number does not fit in 32 bits either.
        huge.size = 16ull << 30;
        QTest::newRow("claims 16 GiB") << rawZip({huge});

        RawEntry flipped = honestEntry("turkce/2.txt", text, false);
        // Byte 10 of the text is the "@" after "ev"; flipping its lowest bit turns 0x40 into 0x41,
        // so "ev@okul" reads "evAokul". The length stays right and only the CRC can tell.
        flipped.data[10] = char(flipped.data[10] ^ 0x01);
        QTest::newRow("flipped byte, stored") << with(flipped);

        RawEntry flippedDeflated = honestEntry("turkce/2.txt", QByteArray(4000, 'a') + text, true);
        flippedDeflated.crc ^= 0x10;
        QTest::newRow("wrong CRC, deflated") << with(flippedDeflated);

        RawEntry shorter = honestEntry("turkce/2.txt", text, true);
        // The text is 36 bytes in UTF-8, so this entry claims 33 and the next one 39, while both
        // streams still inflate to 36. The two rows cover a stream that runs over its claim and
        // one that ends early.
        shorter.size -= 3;
        QTest::newRow("inflates past its claimed size") << with(shorter);

        RawEntry longer = honestEntry("turkce/2.txt", text, true);
        longer.size += 3;
        QTest::newRow("inflates short of its claimed size") << with(longer);

        // 8 MiB of zeros with a true size and CRC: nothing about the entry is false, so only the
        // limit of 1 MiB set in the test can stop it.
        QTest::newRow("zip bomb") << with(
            honestEntry("turkce/2.txt", QByteArray(8 << 20, 0), true));

        // Nothing to read, so nothing for the reader to check the CRC against.
        RawEntry emptyStored = honestEntry("turkce/2.txt", {}, false);
        // The CRC-32 of no data is 0, so any other value is a false claim.
        emptyStored.crc = 0x1F2E3D4C;
        QTest::newRow("empty entry with a CRC, stored") << with(emptyStored);
        RawEntry emptyDeflated = honestEntry("turkce/2.txt", {}, true);
        emptyDeflated.crc = 0x1F2E3D4C;
        QTest::newRow("empty entry with a CRC, deflated") << with(emptyDeflated);

        const QByteArray whole = with(honestEntry("turkce/2.txt", text, true));
        // The end record of a ZIP without a comment takes 22 bytes, so cutting 30 removes it whole
        // together with part of what stands before it.
        QTest::newRow("truncated") << whole.first(whole.size() - 30);
        QTest::newRow("0 bytes") << QByteArray();
        QTest::newRow("not an archive") << QByteArray("<html>sorry</html>");
    }

    void hostileArchivesLeaveNothing()
    {
        QFETCH(QByteArray, archive);
        qputenv("TOLVINAR_UNPACKED_MAX_BYTES", "1048576");
        m_server->setResponse(QStringLiteral("mobile/hostile.zip"), 200, archive);
        QTemporaryDir outer;
        const QString target = outer.filePath(QStringLiteral("textler"));
        const Events e = fetch(target, QStringLiteral("mobile/hostile.zip"));
        // Unset before the first comparison, because a failing QCOMPARE returns from the function
        // at once and would leave the limit in force for later tests.
        qunsetenv("TOLVINAR_UNPACKED_MAX_BYTES");
        QCOMPARE(e.names, (QStringList{QStringLiteral("success"), QStringLiteral("ziperror")}));
        QVERIFY(!QFileInfo::exists(target));
        // Hidden entries are listed too, so a staging folder or temporary left beside the target
        // would also show.
        QCOMPARE(
            QDir(outer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }

    // The same entries told honestly unpack, stored or deflated.
    void honestRawArchiveUnpacks()
    {
        // At 3 MiB this is over the 1 MiB limit that the hostile rows set, so it also depends on
        // that variable having been unset.
        const QByteArray big(3 << 20, 'z'); // above one read chunk, below the limit
        m_server->setResponse(QStringLiteral("mobile/honest.zip"), 200,
                              rawZip({honestEntry("turkce/1.txt", "yabanci=a", false),
                                      honestEntry("turkce/2.txt", big, true),
                                      honestEntry("turkce/3.txt", {}, false)}));
        QTemporaryDir target;
        const Events e = fetch(target.path(), QStringLiteral("mobile/honest.zip"));
        QCOMPARE(e.names, (QStringList{QStringLiteral("success"), QStringLiteral("zipsuccess")}));
        QCOMPARE(readFile(target.filePath(QStringLiteral("turkce/2.txt"))), big);
        // Asked through isFile because readFile would give the same empty result if the file were
        // missing.
        QVERIFY(QFileInfo(target.filePath(QStringLiteral("turkce/3.txt"))).isFile());
        QCOMPARE(
            QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("turkce")});
    }

    // A kill while a package was fetched or unpacked leaves the download's
    // temporary or a staging folder; the next fetch into that target clears
    // both, and the package's folder only ever appears whole.
    void leftoverStagingIsCleared()
    {
        QTemporaryDir target;
        const QString staging = target.filePath(Zip::stagingName + QStringLiteral("/3"));
        QVERIFY(QDir().mkpath(staging));
        QFile half(staging + QStringLiteral("/1.mp3"));
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.close();
        // Stands for a transfer cut short: the archive's name with a suffix. Both leftovers are in
        // place before the fetch, and afterwards the listing may hold nothing but "3".
        QFile halfDownload(target.filePath(QStringLiteral("file.zip.Ab12Cd")));
        QVERIFY(halfDownload.open(QIODevice::WriteOnly));
        halfDownload.close();
        QVERIFY(fetch(target.path(), QStringLiteral("mobile/sesler/turkce/3.zip")).unpacked);
        QCOMPARE(
            QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("3")});
        QCOMPARE(QDir(target.filePath(QStringLiteral("3"))).entryList(QDir::Files).size(), 40);
    }

    // Bodies too large, too slow or from elsewhere end the job silently and
    // leave nothing on disk.
    void boundedTransfers_data()
    {
        QTest::addColumn<QString>("behaviour");
        // Each value is also the name of a route: "drip" is fetched as "/drip.zip". A new row
        // needs a route of that name in the test, or it would only meet a 404.
        QTest::newRow("announced body over the limit") << "announced";
        QTest::newRow("unannounced body over the limit") << "unannounced";
        QTest::newRow("slow drip past the deadline") << "drip";
        QTest::newRow("redirect to another host") << "otherhost";
        QTest::newRow("redirect to another port") << "otherport";
    }

    void boundedTransfers()
    {
        QFETCH(QString, behaviour);
        RawServer raw;
        RawServer other;
        QVERIFY(raw.listen() && other.listen());
        QByteArray zip;
        {
            QTemporaryDir work;
            QVERIFY(writeZip(work.filePath(QStringLiteral("p.zip")), soundEntries(3)));
            // Read inside the block, since the temporary folder is deleted where the block ends.
            zip = readFile(work.filePath(QStringLiteral("p.zip")));
        }
        // The bytes are captured by value because raw is declared before them and outlives them.
        raw.routes["/pkg.zip"] = [zip](QTcpSocket *s) { RawServer::reply(s, "200 OK", zip); };
        // The other server offers a sound package too, so a redirect wrongly followed would end in
        // success instead of passing unseen as another failed transfer.
        other.routes["/pkg.zip"] = raw.routes["/pkg.zip"];
        qputenv("TOLVINAR_PACKAGE_MAX_BYTES", "65536");
        qputenv("TOLVINAR_DOWNLOAD_DEADLINE_MS", "800");
        const QByteArray big(1 << 20, 'b');
        // The body is 1048576 bytes against a limit of 65536. Here the header gives the size away
        // before the body; the next route sends no length and ends by closing, so only counting
        // the bytes that arrive can catch it.
        raw.routes["/announced.zip"] = [big](QTcpSocket *s) { RawServer::reply(s, "200 OK", big); };
        raw.routes["/unannounced.zip"] = [big](QTcpSocket *s) {
            s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            s->write(big);
            s->disconnectFromHost();
        };
        // One byte every 50 ms would take 5000 seconds for the promised 100000, and about 16 bytes
        // arrive within the 800 ms deadline. Since data keeps coming, a timeout on silence would
        // not end this; only a bound on the whole transfer does. The timer is a child of the
        // socket and goes with it.
        raw.routes["/drip.zip"] = [](QTcpSocket *s) {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
            auto *t = new QTimer(s);
            QObject::connect(t, &QTimer::timeout, s, [s] { s->write("x"); });
            t->start(50);
        };
        const QByteArray port = QByteArray::number(raw.port());
        // The port is the same and only the host is spelled differently, so a followed redirect
        // could come back to this very server. The check on raw.requests below covers that, and
        // the one on other.requests covers the redirect to another port.
        raw.routes["/otherhost.zip"] = [port](QTcpSocket *s) {
            s->write("HTTP/1.1 302 Found\r\nLocation: http://localhost:" + port +
                     "/pkg.zip\r\nContent-Length: 0\r\n\r\n");
        };
        const QByteArray otherPort = QByteArray::number(other.port());
        raw.routes["/otherport.zip"] = [otherPort](QTcpSocket *s) {
            s->write("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + otherPort +
                     "/pkg.zip\r\nContent-Length: 0\r\n\r\n");
        };
        QTemporaryDir outer;
        const QString target = outer.filePath(QStringLiteral("sesler"));
        QElapsedTimer clock;
        clock.start();
        const Events e = fetch(target, raw.baseUrl() + behaviour + QStringLiteral(".zip"));
        qunsetenv("TOLVINAR_PACKAGE_MAX_BYTES");
        qunsetenv("TOLVINAR_DOWNLOAD_DEADLINE_MS");
        QVERIFY(e.ended);
        QCOMPARE(e.names, QStringList());
        QVERIFY(!QFileInfo::exists(target));
        // Far above the 800 ms deadline, to allow for slow machines, yet below the 20 seconds
        // after which fetch() gives up.
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(!raw.requests.contains("/pkg.zip"));
        QVERIFY(other.requests.isEmpty());
    }

    void redirectOnTheSameServerIsFollowed()
    {
        RawServer raw;
        QVERIFY(raw.listen());
        QByteArray zip;
        {
            QTemporaryDir work;
            QVERIFY(writeZip(work.filePath(QStringLiteral("p.zip")), soundEntries(3)));
            zip = readFile(work.filePath(QStringLiteral("p.zip")));
        }
        raw.routes["/pkg.zip"] = [zip](QTcpSocket *s) { RawServer::reply(s, "200 OK", zip); };
        raw.routes["/moved.zip"] = [](QTcpSocket *s) {
            // The location has no host and must be resolved against the address just asked, which
            // keeps it on the same host and port.
            s->write("HTTP/1.1 301 Moved\r\nLocation: /pkg.zip\r\nContent-Length: 0\r\n\r\n");
        };
        QTemporaryDir target;
        const Events e = fetch(target.path(), raw.baseUrl() + QStringLiteral("moved.zip"));
        QVERIFY(e.unpacked);
        QCOMPARE(QDir(target.filePath(QStringLiteral("3"))).entryList(QDir::Files).size(), 40);
    }

    // Silent, but the job knows why, and an error page never moves the bar.
    void failedTransfersAreSilent_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<Downloader::Failure>("why");
        QTest::newRow("404") << QStringLiteral("mobile/missing.zip")
                             << Downloader::Failure::Missing;
        QTest::newRow("500") << QStringLiteral("mobile/broken.zip") << Downloader::Failure::Server;
        // The placeholder is filled in by the test, since the port is not known until then.
        QTest::newRow("refused") << QStringLiteral("http://127.0.0.1:%1/x.zip")
                                 << Downloader::Failure::Network;
    }

    void failedTransfersAreSilent()
    {
        QFETCH(QString, address);
        QFETCH(Downloader::Failure, why);
        // A large error body, sent slowly, leaves time for progress reports; the bar must stay at
        // 0 all the same.
        m_server->setResponse(QStringLiteral("mobile/broken.zip"), 500, QByteArray(300000, 'e'));
        m_server->setThrottle(32 * 1024, 10);
        if (address.contains(QStringLiteral("%1"))) {
            // Listening and closing again yields a port number that was just free, so that
            // connecting to it is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close();
            address = address.arg(port);
        }
        QTemporaryDir outer;
        const QString target = outer.filePath(QStringLiteral("target"));
        ProgressBar bar;
        // Done by hand instead of through fetch(), which does not hand out the downloader whose
        // failure() is needed here.
        auto *d = new Downloader(target);
        d->range = &bar;
        Events e;
        e.listen(d);
        Downloader::Failure failure = Downloader::Failure::None;
        // The reason is read while the signal is being delivered, so the test does not depend on
        // the downloader still existing afterwards.
        connect(d, &Downloader::ended, this, [&failure, d] { failure = d->failure(); });
        d->indir(address.contains(QStringLiteral("://")) ? address : m_server->baseUrl() + address);
        QVERIFY(QTest::qWaitFor([&] { return e.ended; }, 20000));
        QVERIFY(e.names.isEmpty());
        QCOMPARE(failure, why);
        QCOMPARE(bar.value(), 0.0);
        QVERIFY(!QFileInfo::exists(target));
    }

    void unstartableRequestSendsError()
    {
        QTemporaryDir target;
        // The transfer cannot begin with this scheme. Unlike the failures of a started transfer,
        // which stay silent, this one must send "error".
        const Events e = fetch(target.path(), QStringLiteral("gopher://127.0.0.1/x.zip"));
        QCOMPARE(e.names, QStringList{QStringLiteral("error")});
    }

    void fetchingAgainReplacesAndKeepsOthers()
    {
        QTemporaryDir target;
        QVERIFY(fetch(target.path(), QStringLiteral("mobile/sesler/turkce/3.zip")).unpacked);
        QFile extra(target.filePath(QStringLiteral("3/notes.txt")));
        QVERIFY(extra.open(QIODevice::WriteOnly));
        extra.write("mine");
        extra.close();
        // The stale body is longer than the 7 bytes of "sound 1", so writing over it without
        // cutting it off would leave a tail that the comparison finds. notes.txt is not in the
        // package and must survive, so the folder may not simply be swapped for the new one.
        QFile stale(target.filePath(QStringLiteral("3/1.mp3")));
        QVERIFY(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stale.write("a much longer stale body than the packaged one");
        stale.close();

        QVERIFY(fetch(target.path(), QStringLiteral("mobile/sesler/turkce/3.zip")).unpacked);
        QCOMPARE(readFile(target.filePath(QStringLiteral("3/1.mp3"))), QByteArray("sound 1"));
        QCOMPARE(readFile(target.filePath(QStringLiteral("3/notes.txt"))), QByteArray("mine"));
    }

    void zipWithFolderEntries()
    {
        QTemporaryDir work;
        const QString archive = work.filePath(QStringLiteral("file.zip"));
        // A name ending in a slash with no data is how a ZIP lists a folder; it must be taken as
        // one and not written as a file.
        QVERIFY(writeZip(archive, {{QStringLiteral("turkce/"), {}},
                                   {QStringLiteral("turkce/1.txt"), "yabanci=a"}}));
        QDir().mkpath(work.filePath(QStringLiteral("turkce"))); // existing folder is no failure
        Zip zip(work.path());
        QSignalSpy ok(&zip, &Zip::success);
        zip.unziple(archive);
        QCOMPARE(ok.size(), 1); // reported before unziple returns
        QCOMPARE(readFile(work.filePath(QStringLiteral("turkce/1.txt"))), QByteArray("yabanci=a"));
        QVERIFY(!QFile::exists(archive));
    }

    void probe_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expect");
        QTest::addColumn<bool>("ok");
        // Without an expected start any body will do as long as it is not empty; with one, the
        // body must begin with it, and "pong!" shows that more may follow.
        QTest::newRow("any reply") << QByteArray("hello") << QByteArray() << true;
        QTest::newRow("empty reply") << QByteArray() << QByteArray() << false;
        QTest::newRow("expected start") << QByteArray("pong!") << QByteArray("pong") << true;
        QTest::newRow("other start") << QByteArray("ping") << QByteArray("pong") << false;
    }

    void probe()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expect);
        QFETCH(bool, ok);
        m_server->setResponse(QStringLiteral("probe"), 200, body);
        qputenv("TOLVINAR_PROBE_URL", (m_server->baseUrl() + QStringLiteral("probe")).toUtf8());
        qputenv("TOLVINAR_PROBE_EXPECT", expect);
        ConnectionChecker checker;
        QSignalSpy yes(&checker, &ConnectionChecker::success);
        QSignalSpy no(&checker, &ConnectionChecker::error);
        checker.check();
        // Waits for either signal, so a wrong verdict fails at the comparison below at once
        // instead of running into the timeout.
        QVERIFY(QTest::qWaitFor([&] { return yes.size() + no.size() > 0; }, 10000));
        QCOMPARE(yes.size(), ok ? 1 : 0);
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
        qunsetenv("TOLVINAR_PROBE_EXPECT");
    }

    void contentFolders()
    {
        QTemporaryDir base;
        FileHelper first(base.path());
        // In alphabetical order because entryList sorts by name by default.
        const QStringList expected{QStringLiteral("konular"), QStringLiteral("resimler"),
                                   QStringLiteral("sesler"), QStringLiteral("textler")};
        const QDir content(base.filePath(QStringLiteral("tavomobile")));
        QCOMPARE(content.entryList(QDir::Dirs | QDir::NoDotAndDotDot), expected);
        QFile keep(content.filePath(QStringLiteral("sesler/keep")));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        // Constructing the helper is what makes the folders. The second one finds them already
        // there and must leave both them and their files alone.
        FileHelper again(base.path());
        QCOMPARE(content.entryList(QDir::Dirs | QDir::NoDotAndDotDot), expected);
        QVERIFY(keep.exists());
    }

    void plainFolderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        // A plain name is a single step down from its parent. ".." would climb out, "." and an
        // empty name would mean the parent itself, and a separator would add further steps; the
        // backslash is refused as well, although it is an ordinary character in Unix file names.
        QTest::newRow("code") << QStringLiteral("turkce") << true;
        QTest::newRow("number") << QStringLiteral("12") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("dot dot") << QStringLiteral("..") << false;
        QTest::newRow("dot") << QStringLiteral(".") << false;
        QTest::newRow("slash") << QStringLiteral("a/b") << false;
        QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    }

    void plainFolderNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainFolderName(name), plain);
    }
};

// The include after this line brings in what moc generates for the class, needed because a class
// with Q_OBJECT is declared in a .cpp file here.
TOLVINAR_TEST_MAIN(DownloadTest)
#include "tst_download.moc"
