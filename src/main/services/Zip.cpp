#include "Zip.h"

#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

#include <cstdio>
#include <memory>

namespace {
struct ArchiveCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

constexpr qsizetype kChunk = 64 * 1024;
} // namespace

Zip::Zip(const QString &targetFolder, QObject *parent)
    : QObject(parent), m_target(QDir::cleanPath(QDir(targetFolder).absolutePath()))
{
}

void Zip::unziple(const QString &archivePath)
{
    const QString staging = m_target + u'/' + stagingName;
    bool ok = QDir().mkpath(m_target);
    if (!ok)
        m_error = QStringLiteral("cannot create %1").arg(m_target);
    // A staging folder left by a killed run holds nothing of value.
    if (ok && QFileInfo::exists(staging) && !QDir(staging).removeRecursively()) {
        m_error = QStringLiteral("cannot clear %1").arg(staging);
        ok = false;
    }
    ok = ok && unpack(archivePath, staging);
    if (ok) {
        const QStringList items = QDir(staging).entryList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &item : items) {
            if (!place(staging + u'/' + item, m_target + u'/' + item)) {
                ok = false;
                break;
            }
        }
    }
    QDir(staging).removeRecursively();
    if (ok) {
        QFile::remove(archivePath);
        Q_EMIT success();
    } else {
        Q_EMIT error();
    }
}

bool Zip::unpack(const QString &archivePath, const QString &staging)
{
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code));
    if (!archive) {
        zip_error_t err;
        zip_error_init_with_code(&err, code);
        m_error = QString::fromUtf8(zip_error_strerror(&err));
        zip_error_fini(&err);
        return false;
    }
    if (!QDir().mkpath(staging)) {
        m_error = QStringLiteral("cannot create %1").arg(staging);
        return false;
    }
    const qint64 limit = Settings::unpackedMaxBytes();
    qint64 total = 0;
    const QString root = staging + u'/';
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    QSet<QString> madeFolders;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            m_error = QString::fromUtf8(zip_strerror(archive.get()));
            return false;
        }
        const QString name = QString::fromUtf8(st.name);
        // Nothing may land outside the target: no absolute names, no climbing out,
        // and nothing over the staging folder itself.
        const QString path = QDir::cleanPath(root + name);
        if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') ||
            !path.startsWith(root) || name.contains(u'\\') ||
            path.sliced(root.size()).section(u'/', 0, 0) == stagingName) {
            m_error = QStringLiteral("entry outside the target folder: %1").arg(name);
            return false;
        }
        if (name.endsWith(u'/')) {
            if (!QDir().mkpath(path)) {
                m_error = QStringLiteral("cannot create %1").arg(path);
                return false;
            }
            continue;
        }
        std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), i, 0));
        if (!entry) {
            m_error = QString::fromUtf8(zip_strerror(archive.get()));
            return false;
        }
        const QString parent = QFileInfo(path).absolutePath();
        if (!madeFolders.contains(parent)) {
            if (!QDir().mkpath(parent)) {
                m_error = QStringLiteral("cannot create %1").arg(parent);
                return false;
            }
            madeFolders.insert(parent);
        }
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        // The claimed size is only checked, never trusted: read in chunks until
        // libzip reports the end, which is also where it checks the CRC.
        const bool sized = st.valid & ZIP_STAT_SIZE;
        qint64 written = 0;
        for (;;) {
            const zip_int64_t n =
                zip_fread(entry.get(), buffer.data(), zip_uint64_t(buffer.size()));
            if (n < 0) {
                m_error = QStringLiteral("%1: %2").arg(
                    name, QString::fromUtf8(zip_file_strerror(entry.get())));
                return false;
            }
            if (n == 0)
                break;
            written += n;
            total += n;
            if (sized && zip_uint64_t(written) > st.size) {
                m_error = QStringLiteral("%1 is longer than it claims").arg(name);
                return false;
            }
            if (total > limit) {
                m_error = QStringLiteral("the package unpacks to more than %1 bytes").arg(limit);
                return false;
            }
            if (out.write(buffer.constData(), n) != n) {
                m_error = QStringLiteral("cannot write %1").arg(path);
                return false;
            }
        }
        if (sized && zip_uint64_t(written) != st.size) {
            m_error = QStringLiteral("%1 is shorter than it claims").arg(name);
            return false;
        }
        if (!out.flush()) {
            m_error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        out.close();
    }
    return true;
}

// Moves one staged item into the target. A folder that is not there yet is
// renamed in whole, so it appears complete; an existing one is merged file
// by file, each file replaced in one rename.
bool Zip::place(const QString &from, const QString &to)
{
    const QFileInfo src(from);
    const QFileInfo dst(to);
    if (src.isDir() && !src.isSymLink()) {
        if (!dst.exists() && !dst.isSymLink()) {
            if (std::rename(QFile::encodeName(from).constData(),
                            QFile::encodeName(to).constData()) == 0)
                return true;
            m_error = QStringLiteral("cannot move %1 into place").arg(to);
            return false;
        }
        if (!dst.isDir() || dst.isSymLink()) {
            m_error = QStringLiteral("a file is in the way of %1").arg(to);
            return false;
        }
        const QStringList items = QDir(from).entryList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &item : items) {
            if (!place(from + u'/' + item, to + u'/' + item))
                return false;
        }
        return true;
    }
    if (dst.isDir() && !dst.isSymLink()) {
        m_error = QStringLiteral("a folder is in the way of %1").arg(to);
        return false;
    }
    // rename() replaces an existing file atomically.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        m_error = QStringLiteral("cannot move %1 into place").arg(to);
        return false;
    }
    return true;
}
