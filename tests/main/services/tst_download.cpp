#include "FreshDevice.h"
#include "StaticHttpServer.h"
#include "TestMain.h"
#include "ZipWriter.h"
#include "main/services/ConnectionChecker.h"
#include "main/services/Downloader.h"
#include "main/services/FileHelper.h"
#include "main/services/Zip.h"
#include "platform/Controls.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    QStringList names;
    bool ended = false;
    bool unpacked = false;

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
    std::unique_ptr<StaticHttpServer> m_server;

    // Fetches one address into a folder and waits until the job is over.
    Events fetch(const QString &target, const QString &path, ProgressBar *bar = nullptr)
    {
        Events events;
        auto *d = new Downloader(target);
        if (bar)
            d->range = bar;
        events.listen(d);
        d->indir(path.contains(QStringLiteral("://")) ? path : m_server->baseUrl() + path);
        if (!QTest::qWaitFor([&] { return events.ended; }, 20000))
            qWarning("download did not end");
        return events;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
        m_server = std::make_unique<StaticHttpServer>(m_root.path());
        QVERIFY(m_server->listen());
        QVERIFY(writeZip(m_root.filePath(QStringLiteral("mobile/sesler/turkce/3.zip")),
                         soundEntries(3)));
    }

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
        QRandomGenerator rng(7);
        rng.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QVERIFY(writeZip(m_root.filePath(QStringLiteral("mobile/resimler/9.zip")),
                         {{QStringLiteral("9/1.jpg"), noise}}));
        m_server->setThrottle(16 * 1024, 15);
        ProgressBar bar;
        QList<qreal> values;
        connect(&bar, &ProgressBar::valueChanged, this, [&] { values << bar.value(); });
        QTemporaryDir target;
        const Events e = fetch(target.path(), QStringLiteral("mobile/resimler/9.zip"), &bar);
        QVERIFY(e.unpacked);
        QVERIFY2(values.size() >= 3, qPrintable(QString::number(values.size())));
        QVERIFY(std::is_sorted(values.cbegin(), values.cend()));
        QCOMPARE(values.last(), 100.0);
    }

    void hostileEntriesWriteNothingOutside_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("climbs out") << QStringLiteral("../outside.txt");
        QTest::newRow("climbs out deeper") << QStringLiteral("a/../../outside.txt");
        QTest::newRow("absolute") << QStringLiteral("/tmp/tolvinar-absolute-%1.txt");
    }

    void hostileEntriesWriteNothingOutside()
    {
        QFETCH(QString, entry);
        if (entry.contains(QStringLiteral("%1")))
            entry = entry.arg(QCoreApplication::applicationPid());
        QTemporaryDir outer;
        const QString target = outer.filePath(QStringLiteral("target"));
        QVERIFY(writeZip(m_root.filePath(QStringLiteral("mobile/evil.zip")),
                         {{QStringLiteral("ok.txt"), "fine"}, {entry, "evil"}}));
        const Events e = fetch(target, QStringLiteral("mobile/evil.zip"));
        QCOMPARE(e.names, (QStringList{QStringLiteral("success"), QStringLiteral("ziperror")}));
        QVERIFY(!QFile::exists(outer.filePath(QStringLiteral("outside.txt"))));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/tolvinar-absolute-%1.txt")
                                   .arg(QCoreApplication::applicationPid())));
        // What came before the bad entry stays, and so does the archive.
        QVERIFY(QFile::exists(target + QStringLiteral("/ok.txt")));
        QVERIFY(QFile::exists(target + QStringLiteral("/file.zip")));
    }

    void bodyThatIsNoZipKeepsTheArchive()
    {
        m_server->setResponse(QStringLiteral("mobile/page.zip"), 200, "<html>sorry</html>");
        QTemporaryDir target;
        const Events e = fetch(target.path(), QStringLiteral("mobile/page.zip"));
        QCOMPARE(e.names, (QStringList{QStringLiteral("success"), QStringLiteral("ziperror")}));
        QCOMPARE(readFile(target.filePath(QStringLiteral("file.zip"))),
                 QByteArray("<html>sorry</html>"));
    }

    void failedTransfersAreSilent_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("404") << QStringLiteral("mobile/missing.zip");
        QTest::newRow("500") << QStringLiteral("mobile/broken.zip");
        QTest::newRow("refused") << QStringLiteral("http://127.0.0.1:%1/x.zip");
    }

    void failedTransfersAreSilent()
    {
        QFETCH(QString, address);
        m_server->setResponse(QStringLiteral("mobile/broken.zip"), 500, "oops");
        if (address.contains(QStringLiteral("%1"))) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close();
            address = address.arg(port);
        }
        QTemporaryDir outer;
        const QString target = outer.filePath(QStringLiteral("target"));
        const Events e = fetch(target, address);
        QVERIFY(e.ended);
        QVERIFY(e.names.isEmpty());
        QVERIFY(!QFileInfo::exists(target));
    }

    void unstartableRequestSendsError()
    {
        QTemporaryDir target;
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
        QVERIFY(QTest::qWaitFor([&] { return yes.size() + no.size() > 0; }, 10000));
        QCOMPARE(yes.size(), ok ? 1 : 0);
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
        qunsetenv("TOLVINAR_PROBE_EXPECT");
    }

    void contentFolders()
    {
        QTemporaryDir base;
        FileHelper first(base.path());
        const QStringList expected{QStringLiteral("konular"), QStringLiteral("resimler"),
                                   QStringLiteral("sesler"), QStringLiteral("textler")};
        const QDir content(base.filePath(QStringLiteral("tavomobile")));
        QCOMPARE(content.entryList(QDir::Dirs | QDir::NoDotAndDotDot), expected);
        QFile keep(content.filePath(QStringLiteral("sesler/keep")));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        FileHelper again(base.path());
        QCOMPARE(content.entryList(QDir::Dirs | QDir::NoDotAndDotDot), expected);
        QVERIFY(keep.exists());
    }

    void plainFolderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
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

TOLVINAR_TEST_MAIN(DownloadTest)
#include "tst_download.moc"
