#include "Zip.h"

#include "ZipReader.h"
#include "platform/Modules.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
// Loaded with the first unpacking and kept; null when it cannot load.
ZipReaderFactory *readerModule()
{
    static ZipReaderFactory *factory =
        loadModule<ZipReaderFactory>(QStringLiteral(TOLVINAR_UNZIP_MODULE_NAME));
    return factory;
}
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
    ZipReaderFactory *module = readerModule();
    if (!module) {
        // Never a success: nothing could have been checked.
        m_error = QStringLiteral("the unpacking module cannot be loaded");
        qWarning("cannot unpack %s: %s", qPrintable(archivePath), qPrintable(m_error));
        return false;
    }
    return module->create()->unpack(archivePath, staging, Settings::unpackedMaxBytes(), &m_error);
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
