#include "FreshDevice.h"
#include "RawDb.h"
#include "ShippedDatabase.h"
#include "TestMain.h"
#include "ZipWriter.h"
#include "main/database/SqLite.h"
#include "main/services/Zip.h"
#include "platform/Navigator.h"
#include "platform/UiHost.h"
#include "views/Start.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <csignal>

// A process killed (SIGKILL) at random moments while it writes level rows,
// builds a word package or unpacks a package, 20 times each: what it leaves
// is whole or absent, the database file stays sound, and the next start goes on.
class CrashTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshDevice> m_device;
    QRandomGenerator m_rng{QRandomGenerator::securelySeeded()};

    // Starts the child, lets it write for a random while, kills it. Counts
    // the rounds the child reported finished.
    // With afterRound, the kill comes only once a round has finished, so a
    // slow machine still shows at least one whole round.
    void killDuring(const QStringList &args, int minMs, int maxMs, int *finished = nullptr,
                    bool afterRound = false)
    {
        QProcess child;
        child.setProgram(QStringLiteral(CRASH_CHILD));
        child.setArguments(args);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
        QVERIFY(child.waitForStarted(5000));
        QVERIFY(child.waitForReadyRead(5000)); // "go": it is about to write
        QByteArray out;
        while (afterRound && !out.contains("done\n") && child.waitForReadyRead(10000))
            out += child.readAllStandardOutput();
        QTest::qSleep(int(m_rng.bounded(minMs, maxMs)));
        QVERIFY2(child.state() == QProcess::Running, "the child ended before it was killed");
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(5000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        if (finished)
            *finished += int(QByteArray(out + child.readAllStandardOutput()).count("done\n"));
    }

    static QList<int> ints(const QString &sql) { return dbInts(sql); }

    static QString integrity()
    {
        QString result;
        for (const QVariantList &row : RawDb().rows(QStringLiteral("PRAGMA integrity_check")))
            result += row.value(0).toString();
        return result;
    }

private Q_SLOTS:
    void init()
    {
        m_device = std::make_unique<FreshDevice>();
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        execSql(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, usertype, "
                               "isactive) VALUES (4, 'ayse', 7, 16, 'form', 1)"));
        execSql(QStringLiteral("UPDATE sqlite_sequence SET seq = 100 WHERE name = 'users'"));
    }

    void cleanup() { m_device.reset(); }

    void levelRowsAreAllOrNone()
    {
        for (int i = 0; i < 20; ++i)
            killDuring({QStringLiteral("levels")}, 5, 60);
        QCOMPARE(integrity(), QStringLiteral("ok"));
        QVERIFY(dbInt(QStringLiteral("SELECT count(*) FROM userlevels")) > 0);
        // Every learner has all 90 rows of the language (Korean here), or none.
        QCOMPARE(ints(QStringLiteral("SELECT count(*) FROM userlevels GROUP BY userid, "
                                     "learninglangid HAVING count(*) <> 90")),
                 QList<int>());
        QCOMPARE(ints(QStringLiteral("SELECT count(*) FROM userlevels WHERE isopen = 1 GROUP BY "
                                     "userid HAVING count(*) <> 1")),
                 QList<int>());

        // The next start reads the file and goes on to a screen.
        HeadlessHost host;
        Navigator nav{[] { return new Start(); }, &host};
        nav.start();
        QTRY_VERIFY(nav.depth() == 2);
        QCOMPARE(nav.activeView()->viewName(), QStringLiteral("Konular"));
    }

    void wordPackageIsAllOrNone()
    {
        const QString texts = m_device->storage() + QStringLiteral("/tavomobile/textler/");
        auto write = [](const QString &path, const QByteArray &bytes) {
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QByteArrayList main, learning;
        for (int i = 1; i <= 40; ++i) {
            main << "kelime+" + QByteArray::number(i);
            learning << "%EB%8B%A8%EC%96%B4+" + QByteArray::number(i);
        }
        QVERIFY(write(texts + QStringLiteral("arapca/7.txt"), "yabanci=" + main.join('@')));
        QVERIFY(write(texts + QStringLiteral("korece/7.txt"), "yabanci=" + learning.join('@')));
        int built = 0;
        for (int i = 0; i < 20; ++i) {
            killDuring({QStringLiteral("words"), m_device->storage()}, 5, 60, &built, i == 19);
            const int rows = dbInt(QStringLiteral("SELECT count(*) FROM words"));
            QVERIFY2(rows == 0 || rows == 40, qPrintable(QString::number(rows)));
        }
        QCOMPARE(integrity(), QStringLiteral("ok"));
        QVERIFY(built > 0); // the kills did not all land before the first build
    }

    void unpackedFoldersAreWholeOrAbsent()
    {
        QTemporaryDir work;
        QList<QPair<QString, QByteArray>> entries;
        for (int n = 1; n <= 40; ++n) {
            QByteArray bytes(64 * 1024, char('a' + n % 26));
            entries.append({QStringLiteral("7/%1.mp3").arg(n), bytes});
        }
        const QString archive = work.filePath(QStringLiteral("pkg.zip"));
        QVERIFY(writeZip(archive, entries));
        const QString folder = work.filePath(QStringLiteral("targets"));
        QVERIFY(QDir().mkpath(folder));
        int unpacked = 0;
        for (int i = 0; i < 20; ++i)
            killDuring({QStringLiteral("unpack"), archive, folder}, 5, 200, &unpacked, i == 19);
        QVERIFY(unpacked > 0);

        int complete = 0;
        const QStringList targets = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &t : targets) {
            const QDir target(folder + u'/' + t);
            // What is visible is the package's folder, whole; the staging
            // folder and the archive may be left by the kill.
            for (const QString &item :
                 target.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                QVERIFY2(item == QStringLiteral("7") || item == Zip::stagingName ||
                             item == QStringLiteral("file.zip") ||
                             item.startsWith(QStringLiteral("file.zip.")),
                         qPrintable(item));
            }
            if (!target.exists(QStringLiteral("7")))
                continue;
            ++complete;
            const QDir level(target.filePath(QStringLiteral("7")));
            QCOMPARE(level.entryList(QDir::Files).size(), 40);
            for (const QFileInfo &f : level.entryInfoList(QDir::Files))
                QCOMPARE(f.size(), 64 * 1024);
        }
        QVERIFY(complete >= unpacked); // a kill may land between the rename and the report

        // The next unpacking into a target that was hit clears what the kill left.
        const QString last = folder + u'/' + targets.last();
        QVERIFY(QFile::copy(archive, last + QStringLiteral("/again.zip")));
        Zip zip(last);
        bool ok = false;
        connect(&zip, &Zip::success, this, [&] { ok = true; });
        zip.unziple(last + QStringLiteral("/again.zip"));
        QVERIFY(ok);
        QVERIFY(!QFileInfo::exists(last + u'/' + Zip::stagingName));
        QCOMPARE(QDir(last + QStringLiteral("/7")).entryList(QDir::Files).size(), 40);
    }
};

TOLVINAR_TEST_MAIN(CrashTest)
#include "tst_crash.moc"
