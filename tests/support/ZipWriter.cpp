/*
 * Writes ZIP files through libzip and sets up a content server from them. startDatabaseServer()
 * first has writeDatabasePackage() build a database in a temporary folder and pack it with
 * writeZip(), then listens, and sets the environment variables only once that has worked. The
 * variables belong to the whole process and stay set after the server is gone.
 */
#include "ZipWriter.h"

#include "ShippedDatabase.h"
#include "StaticHttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    int code = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    // libzip keeps the buffers until close, so hold them here.
    QList<QByteArray> keep;
    for (const auto &[name, bytes] : entries) {
        const QByteArray utf8 = name.toUtf8();
        if (name.endsWith(u'/')) {
            if (zip_dir_add(archive, utf8.constData(), ZIP_FL_ENC_UTF_8) < 0) {
                zip_discard(archive);
                return false;
            }
            continue;
        }
        // Growing the list moves the QByteArray handles, not the bytes they refer to, so pointers
        // given to earlier sources stay valid.
        keep.append(bytes);
        zip_source_t *src = zip_source_buffer(archive, keep.last().constData(),
                                              zip_uint64_t(keep.last().size()), 0);
        // A repeated file name replaces the earlier entry. The archive owns the source only after
        // a successful add, so on failure it is freed here.
        if (!src ||
            zip_file_add(archive, utf8.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(src);
            zip_discard(archive);
            return false;
        }
    }
    // libzip reads the buffers and writes the file in this call, so write errors show up here and
    // keep must still be alive.
    return zip_close(archive) == 0;
}

bool writeDatabasePackage(const QString &serverRoot)
{
    QTemporaryDir work;
    const QString db = work.filePath(QStringLiteral("tolvinar.db"));
    if (!writeShippedDatabase(db, sampleLangs()))
        return false;
    // The database connection was closed before writeShippedDatabase() returned, so the file is
    // complete.
    QFile f(db);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return writeZip(serverRoot + QStringLiteral("/mobile/tolvinar.zip"),
                    {{QStringLiteral("tolvinar.db"), f.readAll()}});
}

std::unique_ptr<StaticHttpServer> startDatabaseServer(const QString &serverRoot)
{
    if (!writeDatabasePackage(serverRoot))
        return nullptr;
    auto server = std::make_unique<StaticHttpServer>(serverRoot);
    if (!server->listen())
        return nullptr;
    qputenv("TOLVINAR_CONTENT_URL", server->baseUrl().toUtf8());
    qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
    return server;
}
