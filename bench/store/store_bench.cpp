// Times a new learning language of 180 levels plus one 40-word package
// through SqLite, and the same 220 autocommit inserts through the sqlite3
// shell on a WAL file, in one run. Prints medians and the ratios.
//
//   bench_store [repetitions]   (default 21)

#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "main/database/SqLite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kUser = 1;
constexpr int kLang = 2; // a 180-level language of sampleLangs()
const QString kKey = QStringLiteral("tren1");

// The strings hold no apostrophe, which shellScript() relies on when it puts them between single
// quotes.
qevObject word(int wordID)
{
    qevObject q;
    q.userid = kUser;
    q.wordlevel = kKey;
    q.wordID = wordID;
    q.mainword = QStringLiteral("kelime %1").arg(wordID);
    q.learningword = QStringLiteral("word number %1").arg(wordID);
    q.ses = QStringLiteral("/storage/tavomobile/sounds/ingilizce/1/%1.mp3").arg(wordID);
    q.img = QStringLiteral("/storage/tavomobile/images/1/%1.png").arg(wordID);
    return q;
}

// The shell's script: the same statements as literal SQL, one per line.
QString shellScript(bool withInserts)
{
    QString s = QStringLiteral("PRAGMA journal_mode=WAL;\nPRAGMA synchronous=NORMAL;\n");
    if (!withInserts)
        return s;
    // No BEGIN is written, so each INSERT commits by itself: 180 here and 40 below make 220
    // transactions. Only level 1 gets isopen 1; levels 2 to 180 get 0.
    for (int k = 1; k <= 180; ++k)
        s += QStringLiteral("INSERT INTO userlevels (userid, learninglangid, levelid, isopen) "
                            "VALUES (%1, %2, %3, %4);\n")
                 .arg(kUser)
                 .arg(kLang)
                 .arg(k)
                 .arg(k == 1 ? 1 : 0);
    for (int i = 1; i <= 40; ++i) {
        const qevObject q = word(i);
        // Each single arg() fills the lowest marker left, so the calls must keep the order %1, %2,
        // %3. The last call fills %4 to %7 in one pass.
        s += QStringLiteral("INSERT INTO words (userid, wordlevel, wordID, mainword, learningword, "
                            "ses, img, successpoint) VALUES (%1, '%2', %3, '%4', '%5', '%6', "
                            "'%7', 0);\n")
                 .arg(q.userid)
                 .arg(q.wordlevel)
                 .arg(q.wordID)
                 .arg(q.mainword, q.learningword, q.ses, q.img);
    }
    return s;
}

bool writeText(const QString &path, const QString &text)
{
    // The file is closed, and so flushed, when f goes out of scope, before a shell reads the
    // script.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(text.toUtf8());
    return true;
}

// A fresh copy of the template, so every run starts from the same file.
bool freshCopy(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite, so the old database has to go first. Its WAL and
    // shared-memory files go too, because they belong to the previous run's content and must not
    // be paired with the new copy.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(to + QLatin1String(suffix));
    return QFile::copy(from, to);
}

// Takes a copy, so the caller's list keeps its order. The list must not be empty: 21 values give
// v[10], 4 values give the mean of v[1] and v[2].
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double runShell(const QString &sqlite3, const QString &db, const QString &script)
{
    QProcess p;
    // The script is fed as standard input. With -bail the shell stops at the first failing
    // statement and exits non-zero, so a half-run script is not taken for a fast one.
    p.setStandardInputFile(script);
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(sqlite3, {QStringLiteral("-bail"), db});
    p.waitForFinished(30000);
    // Read before the exit checks, so the figure spans process start to process end and nothing
    // more.
    const double ms = t.nsecsElapsed() / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3 failed: %s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    return ms;
}

// Times the writes only. The accessor is built before the clock starts and destroyed after the
// elapsed time is read, so neither its constructor nor its destructor counts.
double runAccessor()
{
    SqLite db; // a screen opens its accessor before it writes
    UserObj user;
    user.id = kUser;
    langObje lang;
    lang.id = kLang;
    lang.levelcount = 1;
    QElapsedTimer t;
    t.start();
    db.levelExecute(user, lang);
    for (int i = 1; i <= 40; ++i)
        db.insertQevObject(word(i));
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tolvinar"));
    // Text that is not a number gives 0 and is raised to 1, which keeps the lists passed to
    // median() from being empty.
    const int reps = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        std::fprintf(stderr, "the sqlite3 shell is not installed\n");
        return 1;
    }

    FreshDevice device;
    QTemporaryDir work;
    const QString templ = work.filePath(QStringLiteral("template.db"));
    const QString shellDb = work.filePath(QStringLiteral("shell.db"));
    const QString fullScript = work.filePath(QStringLiteral("inserts.sql"));
    const QString baseScript = work.filePath(QStringLiteral("baseline.sql"));
    if (!writeShippedDatabase(templ, sampleLangs()) || !writeText(fullScript, shellScript(true)) ||
        !writeText(baseScript, shellScript(false))) {
        std::fprintf(stderr, "cannot prepare the files\n");
        return 1;
    }
    {
        // Both sides start from a file already in WAL mode, with the
        // accessor's open-time additions made.
        const QString dbPath = SqLite::databasePath();
        QDir().mkpath(SqLite::databaseFolder());
        QFile::copy(templ, dbPath);
        {
            // The inner scope destroys the accessor before its file is copied back as the
            // template.
            SqLite once;
        }
        QFile::remove(templ);
        QFile::copy(dbPath, templ);
    }

    const QString dbPath = SqLite::databasePath();
    QList<double> accessor, shell, baseline;
    // One warm-up round of each, not counted.
    for (int r = -1; r < reps; ++r) {
        // The three measurements take turns within a round, so a slow spell of the machine tends
        // to touch all of them rather than one. Each starts from its own fresh copy, or the rows
        // of the run before would still be there.
        freshCopy(templ, dbPath);
        const double a = runAccessor();
        freshCopy(templ, shellDb);
        const double s = runShell(sqlite3, shellDb, fullScript);
        freshCopy(templ, shellDb);
        const double b = runShell(sqlite3, shellDb, baseScript);
        // Round -1 is the warm-up: 21 repetitions run 22 rounds and keep 21.
        if (r < 0)
            continue;
        accessor.append(a);
        shell.append(s);
        baseline.append(b);
    }

    // Check the accessor's last run really wrote what the shell wrote.
    {
        // A named connection leaves the default one alone. The scope matters: the database handle
        // and the query must be gone before removeDatabase() is called below.
        QSqlDatabase check =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("c"));
        check.setDatabaseName(dbPath);
        check.open();
        QSqlQuery q(check);
        q.exec(QStringLiteral(
            "SELECT (SELECT count(*) FROM userlevels), (SELECT count(*) FROM words)"));
        q.next();
        // dbPath still holds the last round, as only the next freshCopy() would replace it. The
        // shell's side is judged by its exit code instead.
        if (q.value(0).toInt() != 180 || q.value(1).toInt() != 40) {
            std::fprintf(stderr, "unexpected row counts\n");
            return 1;
        }
        q.finish();
        check.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("c"));

    const double ma = median(accessor);
    const double ms = median(shell);
    const double mb = median(baseline);
    // The floor keeps the division below from meeting zero or a negative number when noise makes
    // the baseline as slow as the full script. With medians of 12 and 4 ms the net is 8 ms, and an
    // accessor at 10 ms gives a ratio of 1.25.
    const double net = std::max(ms - mb, 1e-6);
    std::printf("store benchmark: 180 level rows + 40 word rows, %d runs, medians\n", reps);
    std::printf("  SqLite accessor (open connection)      %8.3f ms\n", ma);
    std::printf("  sqlite3 shell, whole process           %8.3f ms\n", ms);
    std::printf("  sqlite3 shell, start-up and pragmas    %8.3f ms\n", mb);
    std::printf("  sqlite3 shell, the 220 inserts (net)   %8.3f ms\n", net);
    std::printf("  ratio accessor / shell whole process   %8.2f\n", ma / ms);
    // The goal is only printed; a worse ratio does not change the exit code.
    std::printf("  ratio accessor / shell inserts (net)   %8.2f   (goal <= 1.50)\n", ma / net);
    return 0;
}
