#include "Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace {
struct ArchiveCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};
} // namespace

Zip::Zip(const QString &targetFolder, QObject *parent)
    : QObject(parent), m_target(QDir::cleanPath(QDir(targetFolder).absolutePath()))
{
}

void Zip::unziple(const QString &archivePath)
{
    if (unpack(archivePath)) {
        QFile::remove(archivePath);
        Q_EMIT success();
    } else {
        Q_EMIT error();
    }
}

bool Zip::unpack(const QString &archivePath)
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
    if (!QDir().mkpath(m_target)) {
        m_error = QStringLiteral("cannot create %1").arg(m_target);
        return false;
    }
    const QString root = m_target + u'/';
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    QByteArray buffer;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            m_error = QString::fromUtf8(zip_strerror(archive.get()));
            return false;
        }
        const QString name = QString::fromUtf8(st.name);
        // Nothing may land outside the target: no absolute names, no climbing out.
        const QString path = QDir::cleanPath(root + name);
        if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') ||
            !path.startsWith(root)) {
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
        // Read the entry whole before writing it.
        const bool sized = st.valid & ZIP_STAT_SIZE;
        buffer.resize(sized ? qsizetype(st.size) : 64 * 1024);
        qsizetype filled = 0;
        for (;;) {
            if (filled == buffer.size()) {
                if (sized)
                    break;
                buffer.resize(buffer.size() * 2);
            }
            const zip_int64_t n = zip_fread(entry.get(), buffer.data() + filled,
                                            zip_uint64_t(buffer.size() - filled));
            if (n < 0) {
                m_error = QString::fromUtf8(zip_file_strerror(entry.get()));
                return false;
            }
            if (n == 0)
                break;
            filled += qsizetype(n);
        }
        const QFileInfo info(path);
        if (!QDir().mkpath(info.absolutePath())) {
            m_error = QStringLiteral("cannot create %1").arg(info.absolutePath());
            return false;
        }
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(buffer.constData(), filled) != filled) {
            m_error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}
