#include "Fonts.h"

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
    });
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
