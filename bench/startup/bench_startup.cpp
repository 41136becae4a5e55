// Start-up against minimal Qt Quick windows, every program started in turn
// in one run, each from a fresh HOME; medians of the runs and their ratios:
// the first frame of the first screen and the moment that screen has settled
// (the last frame of its entrance), both against the first frame of a minimal
// window, and the peak memory at the first screen against a minimal window
// showing one text; also the moment each program entered main(), what
// loading and initialising it cost before its own code ran. Two first
// screens: the level list (a learner with an account and a main language)
// and the membership screen (a fresh device with the database).
// Usage: bench_startup [runs]
#include "RawDb.h"
#include "ShippedDatabase.h"
#include "StartupProbe.h"
#include "main/database/SqLite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

using Figures = QHash<QString, double>;

// Where the device's database lies under a HOME.
QString databaseIn(const QString &home)
{
    return home + SqLite::databasePath().mid(QDir::homePath().size());
}

// One start of a program from a HOME of its own holding the given database
// (none when empty); the figures it printed, empty when it failed.
Figures runOnce(const QString &program, const QStringList &args, const QString &database,
                QProcessEnvironment env)
{
    QTemporaryDir home;
    if (!database.isEmpty()) {
        QDir().mkpath(QFileInfo(databaseIn(home.path())).path());
        if (!QFile::copy(database, databaseIn(home.path())))
            return {};
    }
    env.insert(QStringLiteral("HOME"), home.path());
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    env.insert(QStringLiteral("BENCH_T0"), QString::number(monotonicNs()));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    Figures figures;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            figures.insert(QString::fromUtf8(parts[0]), parts[1].toDouble());
    }
    return figures;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // The databases are written under a HOME of the benchmark's own.
    QTemporaryDir files;
    qputenv("HOME", files.path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), files.path());
    env.insert(QStringLiteral("TOLVINAR_PROBE_URL"), QStringLiteral("http://127.0.0.1:1/"));
    // The offscreen platform's 5 ms wait before each frame would pad both alike.
    env.insert(QStringLiteral("QT_QPA_UPDATE_IDLE_TIME"), QStringLiteral("0"));

    // The database is present: no download before the first screen.
    const QString shipped = files.filePath(QStringLiteral("shipped.db"));
    const QString withLearner = SqLite::databasePath();
    QDir().mkpath(SqLite::databaseFolder());
    if (!writeShippedDatabase(shipped, sampleLangs()) || !QFile::copy(shipped, withLearner)) {
        QTextStream(stderr) << "cannot write the databases\n";
        return 1;
    }
    // The learner's levels of English, the first ones opened, as after a while of play.
    RawDb().exec(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, usertype, "
                                "isactive) VALUES (4, 'ayse', 1, 2, 'form', 1)"));
    {
        SqLite db;
        db.levelExecute(*db.activeMemberExists(), *db.getLangByID(2));
    }
    RawDb().exec(QStringLiteral("UPDATE userlevels SET isopen = 1, levelpoint = levelid "
                                "WHERE levelid <= 40"));

    struct Program {
        QString name;
        QString path;
        QStringList args;
        QString database;
        QHash<QString, QList<double>> figures;
    };
    QList<Program> programs{
        {QStringLiteral("level list"), QStringLiteral(BENCH_APP), {}, withLearner, {}},
        {QStringLiteral("minimal window"), QStringLiteral(BENCH_MINIMAL), {}, {}, {}},
        {QStringLiteral("minimal text"),
         QStringLiteral(BENCH_MINIMAL),
         {QStringLiteral("text")},
         {},
         {}},
        {QStringLiteral("membership"), QStringLiteral(BENCH_APP), {}, shipped, {}},
    };
    for (int i = -1; i < runs; ++i) { // the first round only warms the caches
        for (Program &p : programs) {
            const Figures f = runOnce(p.path, p.args, p.database, env);
            if (f.isEmpty() || !f.contains(QStringLiteral("frame"))) {
                QTextStream(stderr) << p.name << ": a run failed or drew no frame\n";
                return 1;
            }
            if (i < 0)
                continue;
            for (auto it = f.cbegin(); it != f.cend(); ++it)
                p.figures[it.key()] << it.value();
        }
    }
    auto med = [&](int program, const char *figure) {
        return median(programs[program].figures.value(QString::fromLatin1(figure)));
    };
    const double minimalFrame = med(1, "frame");
    const double textFrame = med(2, "frame");
    const double minimalPeak = med(2, "peak_rss_kb");
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(2);
    out << "runs: " << runs << " (medians; each program started in turn from a fresh HOME)\n"
        << "minimal window, first frame: " << minimalFrame << " ms\n"
        << "minimal window with one text, first frame: " << med(2, "frame")
        << " ms, peak RSS: " << minimalPeak << " kB\n"
        << "minimal window, main() entered at: " << med(1, "main") << " ms\n";
    // Any screen with text pays what the one-text window pays: the floor of
    // the first frame's goals.
    for (int i : {0, 3}) {
        const double frame = med(i, "frame"), settled = med(i, "settled"),
                     peak = med(i, "peak_rss_kb");
        out << "first screen: " << programs[i].name << "\n"
            << "  first frame: " << frame << " ms, ratio " << frame / textFrame
            << " to the one-text window (goal: at most " << (i == 0 ? "1.15" : "1.2") << "), "
            << frame / minimalFrame << " to the minimal window\n"
            << "  main() entered at: " << med(i, "main") << " ms\n"
            << "  settled: " << settled << " ms, ratio " << settled / minimalFrame
            << " (goal: at most 2)\n"
            << "  peak RSS: " << peak << " kB, ratio " << peak / minimalPeak
            << " (goal: at most 1.3)\n";
    }
    return 0;
}
