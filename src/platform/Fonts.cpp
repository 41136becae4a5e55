#include "Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <QPair>
#include <QResource>
#include <QStringList>
#include <QTextLayout>
#include <QThreadPool>
#include <QTimer>

#include <sys/mman.h>
#include <unistd.h>

#include <future>
#include <memory>

namespace Fonts {

namespace {
// The files registered in place, whose pages registering brought in.
QList<QPair<const uchar *, qint64>> g_read;

// Registering reads a file's tables all over it, and those pages stay mapped
// though the file's text needs few of them later: they go from this process
// (unchanged, so they come back from the executable whenever read again).
void releasePages(const uchar *data, qint64 size)
{
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr begin = (quintptr(data) + page - 1) & ~(page - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
}

// Reading the files and handing them to the font library takes longer than
// a first screen, so the application does it while its window loads.
void registerFiles()
{
    const QDir dir(QStringLiteral(":/fonts"));
    // Suffixes compared by hand: a name filter would build a regular
    // expression, and with it the pattern library, for two suffixes.
    for (const QString &file : dir.entryList(QDir::Files)) {
        if (!file.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) &&
            !file.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive))
            continue;
        // The files are stored uncompressed: the font library reads them
        // where they lie in the executable instead of from a heap copy of
        // each, which only the pages it touches bring into memory.
        const QResource stored(dir.filePath(file));
        const int id =
            stored.compressionAlgorithm() == QResource::NoCompression
                ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                      reinterpret_cast<const char *>(stored.data()), qsizetype(stored.size())))
                : QFontDatabase::addApplicationFont(dir.filePath(file));
        if (id < 0)
            qWarning("fonts: cannot load %s", qPrintable(file));
        else if (stored.compressionAlgorithm() == QResource::NoCompression)
            g_read.append({stored.data(), stored.size()});
    }
}

bool g_installed = false;
bool g_started = false;
std::future<void> g_registering;

// The main thread's engines made ahead (prepareEngines); only that thread
// reads and writes these.
struct EnginesAhead {
    QList<QFont> fonts;
    bool registered = false; // the background registration has ended
    bool stopped = false;
};
EnginesAhead g_ahead;

void makeNextEngine()
{
    if (!g_ahead.registered || g_ahead.stopped || g_ahead.fonts.isEmpty())
        return;
    QTextLayout layout(QStringLiteral("Tolvinar"), g_ahead.fonts.takeFirst());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // One a turn: the window's loader calls back to this thread between them.
    QTimer::singleShot(0, QCoreApplication::instance(), makeNextEngine);
}
} // namespace

void installInBackground()
{
    if (g_started || g_installed)
        return;
    g_started = true;
    auto task = std::make_shared<std::packaged_task<void()>>(registerFiles);
    g_registering = task->get_future();
    QThreadPool::globalInstance()->start([task] {
        (*task)();
        // The fallback list of the default family is kept for every thread;
        // worked out here, the first screen's first text does not wait for it.
        QTextLayout layout(QStringLiteral("Tolvinar"), QGuiApplication::font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // Only now: earlier, the main thread's first engine made ahead would
        // wait for this list, holding up the window's loader meanwhile.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                g_ahead.registered = true;
                makeNextEngine();
            },
            Qt::QueuedConnection);
    });
}

QFont textFont(int pixelSize, bool bold)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void prepareEngines(const QList<QFont> &fonts)
{
    // The application's font first: every Text asks for its metrics.
    g_ahead.fonts = QList<QFont>{QGuiApplication::font()} + fonts;
    g_ahead.stopped = false;
    if (g_installed && !g_started)
        g_ahead.registered = true; // registered here, at once
    makeNextEngine();
}

void stopPreparingEngines()
{
    g_ahead.stopped = true;
    g_ahead.fonts.clear();
}

bool installing()
{
    return g_started && !g_installed;
}

void install()
{
    if (g_installed)
        return;
    if (g_started)
        g_registering.wait();
    else
        registerFiles();
    g_installed = true;
    // Here, not on the registering thread: there it would contend with the
    // window's loading, which maps libraries meanwhile.
    for (const auto &[data, size] : std::as_const(g_read))
        releasePages(data, size);
    g_read.clear();
    // "arabicFont" itself holds Latin, Greek and Cyrillic; the other scripts
    // come from its sister files. The shipped names are the fonts' own, so no
    // installed font can take their place.
    const QStringList scripts = {
        QStringLiteral("arabicFont Arabic"), QStringLiteral("arabicFont Hebrew"),
        QStringLiteral("arabicFont CJK JP"), QStringLiteral("arabicFont CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("arabicFont"), scripts);
    QFont::insertSubstitutions(QStringLiteral("gulim"),
                               QStringList{QStringLiteral("arabicFont")} + scripts);
}

} // namespace Fonts
