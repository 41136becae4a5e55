#include "ZipReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSet>

#include <zip.h>

namespace {
struct ArchiveCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

constexpr qsizetype kChunk = 64 * 1024;

class LibzipReader : public ZipReader {
public:
    bool unpack(const QString &archivePath, const QString &staging, qint64 limit,
                QString *error) override;
};

} // namespace

bool LibzipReader::unpack(const QString &archivePath, const QString &staging, qint64 limit,
                          QString *error)
{
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code));
    if (!archive) {
        zip_error_t err;
        zip_error_init_with_code(&err, code);
        *error = QString::fromUtf8(zip_error_strerror(&err));
        zip_error_fini(&err);
        return false;
    }
    if (!QDir().mkpath(staging)) {
        *error = QStringLiteral("cannot create %1").arg(staging);
        return false;
    }
    qint64 total = 0;
    const QString root = staging + u'/';
    // Staging sits inside the target, so nothing may be unpacked over its name.
    const QString stagingName = QFileInfo(staging).fileName();
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    QSet<QString> madeFolders;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            *error = QString::fromUtf8(zip_strerror(archive.get()));
            return false;
        }
        const QString name = QString::fromUtf8(st.name);
        // Nothing may land outside the target: no absolute names, no climbing out,
        // and nothing over the staging folder itself.
        const QString path = QDir::cleanPath(root + name);
        if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') ||
            !path.startsWith(root) || name.contains(u'\\') ||
            path.sliced(root.size()).section(u'/', 0, 0) == stagingName) {
            *error = QStringLiteral("entry outside the target folder: %1").arg(name);
            return false;
        }
        if (name.endsWith(u'/')) {
            if (!QDir().mkpath(path)) {
                *error = QStringLiteral("cannot create %1").arg(path);
                return false;
            }
            continue;
        }
        std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), i, 0));
        if (!entry) {
            *error = QString::fromUtf8(zip_strerror(archive.get()));
            return false;
        }
        const QString parent = QFileInfo(path).absolutePath();
        if (!madeFolders.contains(parent)) {
            if (!QDir().mkpath(parent)) {
                *error = QStringLiteral("cannot create %1").arg(parent);
                return false;
            }
            madeFolders.insert(parent);
        }
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = QStringLiteral("cannot write %1").arg(path);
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
                *error = QStringLiteral("%1: %2").arg(
                    name, QString::fromUtf8(zip_file_strerror(entry.get())));
                return false;
            }
            if (n == 0)
                break;
            written += n;
            total += n;
            if (sized && zip_uint64_t(written) > st.size) {
                *error = QStringLiteral("%1 is longer than it claims").arg(name);
                return false;
            }
            if (total > limit) {
                *error = QStringLiteral("the package unpacks to more than %1 bytes").arg(limit);
                return false;
            }
            if (out.write(buffer.constData(), n) != n) {
                *error = QStringLiteral("cannot write %1").arg(path);
                return false;
            }
        }
        if (sized && zip_uint64_t(written) != st.size) {
            *error = QStringLiteral("%1 is shorter than it claims").arg(name);
            return false;
        }
        // libzip checks the CRC of what it reads, and an empty entry gives it
        // nothing to read: the checksum of no bytes is 0.
        if (written == 0 && (st.valid & ZIP_STAT_CRC) && st.crc != 0) {
            *error = QStringLiteral("%1: the checksum does not match").arg(name);
            return false;
        }
        if (!out.flush()) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        out.close();
    }
    return true;
}

class LibzipReaderFactory : public QObject, public ZipReaderFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZipReaderFactory_iid)
    Q_INTERFACES(ZipReaderFactory)
public:
    std::unique_ptr<ZipReader> create() override { return std::make_unique<LibzipReader>(); }
};

#include "LibzipReader.moc"
