// Runs both programs alternately, each until its first frame, and reports
// the medians and their ratio. Usage: bench_startup [runs]
#include "ShippedDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

static double runOnce(const QString &program, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {});
    if (!p.waitForReadyRead(30000))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    p.waitForFinished(5000);
    return ms;
}

static double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TOLVINAR_PROBE_URL"), QStringLiteral("http://127.0.0.1:1/"));
    // The offscreen platform's 5 ms wait before each frame would pad both alike.
    env.insert(QStringLiteral("QT_QPA_UPDATE_IDLE_TIME"), QStringLiteral("0"));

    // The database is present: no download before the first screen.
    const QString appId =
        env.value(QStringLiteral("TOLVINAR_APP_ID"), QStringLiteral("org.tolvinar.global"));
    const QString db =
        home.path() + QStringLiteral("/Documents/") + appId + QStringLiteral("/tolvinar.db");
    if (!writeShippedDatabase(db, sampleLangs())) {
        QTextStream(stderr) << "cannot write the database\n";
        return 1;
    }

    QList<double> appTimes, minimalTimes;
    runOnce(QStringLiteral(BENCH_APP), env); // warm the caches of both once
    runOnce(QStringLiteral(BENCH_MINIMAL), env);
    for (int i = 0; i < runs; ++i) {
        appTimes << runOnce(QStringLiteral(BENCH_APP), env);
        minimalTimes << runOnce(QStringLiteral(BENCH_MINIMAL), env);
    }
    if (appTimes.contains(-1) || minimalTimes.contains(-1)) {
        QTextStream(stderr) << "a run drew no frame\n";
        return 1;
    }
    const double a = median(appTimes), m = median(minimalTimes);
    QTextStream(stdout) << "runs: " << runs << "\n"
                        << "first frame, application (median ms): " << a << "\n"
                        << "first frame, minimal Qt Quick window (median ms): " << m << "\n"
                        << "ratio: " << a / m << " (goal: at most 1.5)\n";
    return 0;
}
