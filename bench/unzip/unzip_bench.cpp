// Times unpacking one level's sound package with Zip against the unzip
// command on the same archive, in one run. Prints medians and the ratio.
//
//   bench_unzip [archive.zip] [repetitions]   (default: the Korean level-1
//   sound package of a small demo tree built into a temporary folder; 21)

#include "main/services/Zip.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Needs at least one value, which the lower bound on reps in main() ensures. An odd count gives
// the middle value, an even count the mean of the middle two.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Counts files through all subfolders. A folder adds its contents but not itself, so two files
// beside a subfolder of three give 5. Hidden entries are not listed and so not counted.
int countFiles(const QString &folder)
{
    int n = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : entries)
        n += fi.isDir() ? countFiles(fi.filePath()) : 1;
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir work;
    QString archive = args.size() > 1 ? args[1] : QString();
    // A count that does not parse becomes 0 and is raised to 1, so the medians and minimums below
    // have a value to work on.
    const int reps = args.size() > 2 ? std::max(1, args[2].toInt()) : 21;

    if (archive.isEmpty()) {
        const QString tree = work.filePath(QStringLiteral("content"));
        std::printf("building the small demo tree...\n");
        std::fflush(stdout);
        QProcess tool;
        // The tool's own error output goes straight to the terminal, ahead of the short failure
        // line below.
        tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tool.start(QStringLiteral(CONTENT_TOOL),
                   {QStringLiteral("--small"), QStringLiteral("--out"), tree});
        if (!tool.waitForFinished(600000) || tool.exitCode() != 0) {
            std::fprintf(stderr, "tolvinar-content failed\n");
            return 1;
        }
        archive = tree + QStringLiteral("/mobile/sesler/korece/1.zip");
    }
    if (!QFileInfo(archive).isFile()) {
        std::fprintf(stderr, "no archive at %s\n", qPrintable(archive));
        return 1;
    }
    std::printf("archive %s (%lld bytes), %d repetitions\n", qPrintable(archive),
                QFileInfo(archive).size(), reps);

    QList<double> zipMs, unzipMs;
    int zipFiles = 0, unzipFiles = 0;
    // One warm-up round of each, then alternate so both see the same cache state.
    for (int r = -1; r < reps; ++r) {
        {
            // r starts at -1, so the warm-up round unpacks into zip0 and the first counted one
            // into zip1.
            const QString target = work.filePath(QStringLiteral("zip%1").arg(r + 1));
            QDir().mkpath(target);
            // The copy is made before the clock starts. Since it lies inside the target, a copy
            // left there would also be counted by countFiles() and upset the comparison with
            // unzip.
            const QString copy = target + QStringLiteral("/file.zip"); // Zip deletes it
            QFile::copy(archive, copy);
            Zip zip(target);
            bool ok = false;
            // No event loop runs here, so success has to be emitted before unziple() returns;
            // otherwise the round counts as failed.
            QObject::connect(&zip, &Zip::success, [&ok] { ok = true; });
            QElapsedTimer t;
            t.start();
            zip.unziple(copy);
            const double ms = t.nsecsElapsed() / 1e6;
            if (!ok) {
                std::fprintf(stderr, "Zip failed: %s\n", qPrintable(zip.errorString()));
                return 1;
            }
            // Counting and removing the files come after the time is taken. The count is
            // overwritten each round, so the check at the end compares the last round of each
            // side.
            zipFiles = countFiles(target);
            if (r >= 0)
                zipMs << ms;
            QDir(target).removeRecursively();
        }
        {
            const QString target = work.filePath(QStringLiteral("unzip%1").arg(r + 1));
            QDir().mkpath(target);
            QProcess unzip;
            QElapsedTimer t;
            t.start();
            // -o overwrites without asking, so the command cannot stop at a prompt, and -q spares
            // it printing a line per file. The clock is already running, so process start is part
            // of this figure, unlike Zip's, which runs in this process.
            unzip.start(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"),
                                                  archive, QStringLiteral("-d"), target});
            const bool finished = unzip.waitForFinished(60000);
            const double ms = t.nsecsElapsed() / 1e6;
            if (!finished || unzip.exitCode() != 0) {
                std::fprintf(stderr, "unzip failed\n");
                return 1;
            }
            unzipFiles = countFiles(target);
            if (r >= 0)
                unzipMs << ms;
            QDir(target).removeRecursively();
        }
    }
    // What starting a process costs by itself, to read the unzip figure by.
    QList<double> spawnMs;
    // The result is printed beside the medians and is not subtracted from the unzip figure.
    for (int r = 0; r < reps; ++r) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("true"), {});
        p.waitForFinished(10000);
        spawnMs << t.nsecsElapsed() / 1e6;
    }
    // The ratio means something only if both sides did the same work. File counts alone are
    // compared, not names or contents.
    if (zipFiles != unzipFiles) {
        std::fprintf(stderr, "Zip wrote %d files, unzip %d\n", zipFiles, unzipFiles);
        return 1;
    }
    const double z = median(zipMs), u = median(unzipMs);
    std::printf("files per unpack: %d\n", zipFiles);
    std::printf("Zip      median %.2f ms (min %.2f)\n", z,
                *std::min_element(zipMs.begin(), zipMs.end()));
    std::printf("unzip -o median %.2f ms (min %.2f)\n", u,
                *std::min_element(unzipMs.begin(), unzipMs.end()));
    std::printf("(starting a no-op process: median %.2f ms)\n", median(spawnMs));
    // Medians of 6 ms for Zip and 5 ms for unzip would give 1.20, just at the goal. Missing it
    // does not change the exit code.
    std::printf("ratio Zip/unzip %.2f (goal at most 1.20)\n", z / u);
    return 0;
}
